#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Vertical scrolling of a content rectangle inside a viewport (the scroll view's own
// rectangle when no viewport is set). The event system feeds pointer drags and wheel turns
// over the view. The content is kept within bounds: a content taller than the viewport
// always covers it; a shorter one sits with its top at the viewport's top.
class ScrollRect : public Component {
  ENGINE_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  // Canvas units moved per wheel step.
  float scrollSensitivity = 40.0f;

  // A drag by `screenDelta` pixels: the content follows the pointer vertically.
  void OnDrag(Vector2 screenDelta);
  // A wheel turn (positive = away from the user): the content moves down, towards its top.
  void OnScroll(float delta);
  // Moves the content back within bounds.
  void Clamp();

  void LateUpdate() override { Clamp(); }
  // Its content is held in the view at once, after whatever moved it in that frame.
  FrameNeed NextFrameNeed() const override { return FrameNeed::Never(); }

 private:
  RectTransform* View() const;
  // Moves the content by `worldDy` pixels on screen.
  void MoveContent(float worldDy);
};

}  // namespace engine
