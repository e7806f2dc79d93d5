#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_structure.h"

namespace engine {

class RectTransform;
class Selectable;

// Something a canvas draws in its object's rectangle (an Image, a Text). A graphic is drawn
// and hit-tested while it is enabled and its object is active in the hierarchy; it takes
// pointer hits only when raycastTarget is set (its colour, even a fully transparent one, does
// not matter for hits). Buttons tint their target graphic through tint().
class Graphic : public Component {
 public:
  uint32_t structureKinds() const override { return UiStructureKind(); }
  Color color = Color::White();
  bool raycastTarget = true;

  Graphic() = default;
  // A copy has the original's colour, hit flag and tint, and no selectable tinting it yet.
  Graphic(const Graphic& other);

  // The colour a selectable multiplies in (white = none). While an enabled selectable has this
  // graphic as its target, the tint is the one of the selectable's state as it is now
  // (Selectable::StateTint); otherwise the one set last.
  Color tint() const;
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  // color x tint, alpha also x the effective canvas-group alpha.
  Color EffectiveColor() const;
  // The effective canvas-group values of its object.
  CanvasGroup::Effective groups() const { return groups_.Of(gameObject()); }

 private:
  friend class Selectable;
  Color tint_ = Color::White();
  Ref<Selectable> tintedBy_;
  CanvasGroup::Chain groups_;
};

}  // namespace engine
