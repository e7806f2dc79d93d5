/*
 * Works out the colour a graphic is drawn with: its own colour times a tint that is either stored
 * here or read live from a selectable.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace engine {

Graphic::Graphic(const Graphic& other)
    : Component(other),
      color(other.color),
      raycastTarget(other.raycastTarget),
      tint_(other.tint_),
      groups_(other.groups_) {}

Color Graphic::tint() const {
  const Selectable* s = tintedBy_.get();
  // The link alone does not decide: once the selectable targets another graphic, this one falls
  // back to its stored tint.
  return s && s->live_.on && s->targetGraphic.get() == this ? s->StateTint() : tint_;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::EffectiveColor() const {
  float groupAlpha = groups().alpha;
  const Color t = tint();
  return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * groupAlpha};
}

}  // namespace engine
