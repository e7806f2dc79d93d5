#pragma once
#include "platform/core/component.h"
#include "platform/ui/ui_structure.h"

namespace engine {

// Clips everything below its object (not the object's own graphics) to the object's
// rectangle, for drawing and for pointer hits: a scroll view's viewport carries one.
// The clip is the rectangle's axis-aligned bounds on screen; nested clips intersect.
class RectMask2D : public Component {
  ENGINE_COMPONENT(RectMask2D)
 public:
  uint32_t structureKinds() const override { return UiStructureKind(); }
};

}  // namespace engine
