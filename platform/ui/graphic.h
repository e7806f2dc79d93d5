#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/canvas_group.h"

namespace engine {

class RectTransform;

// Something a canvas draws in its object's rectangle (an Image, a Text). A graphic is drawn
// and hit-tested while it is enabled and its object is active in the hierarchy; it takes
// pointer hits only when raycastTarget is set (its colour, even a fully transparent one, does
// not matter for hits). Buttons tint their target graphic through tint().
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The colour a selectable multiplies in (white = none).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  // color x tint, alpha also x the effective canvas-group alpha.
  Color EffectiveColor() const;
  // The effective canvas-group values of its object.
  CanvasGroup::Effective groups() const { return groups_.Of(gameObject()); }

 private:
  Color tint_ = Color::White();
  CanvasGroup::Chain groups_;
};

}  // namespace engine
