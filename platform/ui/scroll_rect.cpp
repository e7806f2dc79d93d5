/*
 * Turns drag pixels and wheel steps into a vertical shift of the content's anchored position, then
 * measures both rectangles in world space and moves the content back by whatever it oversteps.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::MoveContent(float worldDy) {
  RectTransform* c = content.get();
  if (!c || worldDy == 0) return;
  Transform* parent = c->transform()->parent();
  // The anchored position is in the parent's units, so a world distance is divided by the parent's
  // scale: 30 pixels under a scale of 2 move it by 15.
  float scale = parent ? parent->lossyScale().y : 1.0f;
  if (scale == 0) return;
  Vector2 ap = c->anchoredPosition();
  c->SetAnchoredPosition({ap.x, ap.y + worldDy / scale});
}

void ScrollRect::OnDrag(Vector2 screenDelta) {
  MoveContent(screenDelta.y);
  Clamp();
}

void ScrollRect::OnScroll(float delta) {
  RectTransform* c = content.get();
  if (!c) return;
  Transform* parent = c->transform()->parent();
  float scale = parent ? parent->lossyScale().y : 1.0f;
  // The scale cancels the division in MoveContent, so a step is always in canvas units.
  MoveContent(-delta * scrollSensitivity * scale);
  Clamp();
}

void ScrollRect::Clamp() {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return;
  UiRect vb = v->WorldBounds();
  UiRect cb = c->WorldBounds();
  float dy = 0;
  // With the viewport's top at 100 and a taller content's top at 90, dy is 10.
  if (cb.height <= vb.height || cb.yMax() < vb.yMax()) {
    dy = vb.yMax() - cb.yMax();
  } else if (cb.yMin() > vb.yMin()) {
    dy = vb.yMin() - cb.yMin();
  }
  if (std::fabs(dy) > 1e-4f) MoveContent(dy);
}

}  // namespace engine
