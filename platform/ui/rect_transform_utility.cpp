/*
 * Converts points between the world, the screen and a rectangle's local plane.
 * ScreenPointToLocalPointInRectangle does the real work: the conversion to a world point and the
 * containment test go through it and fail when it fails.
 */
#include "platform/ui/rect_transform_utility.h"

#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) camera = Camera::main();
  if (!camera) return {world.x, world.y};
  Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen,
                                                              Vector2* local) {
  if (!rect || !rect->transform()) return false;
  // Must come before the transform is read, since the scale test and the inverse below both work
  // from it.
  rect->SyncChain();
  Transform* t = rect->transform();
  Vector3 s = t->lossyScale();
  // A zero scale cannot be inverted: with an x scale of 0, every local x lands on one point.
  if (s.x == 0 || s.y == 0) return false;
  Vector3 p = t->InverseTransformPoint({screen.x, screen.y, 0});
  if (local) *local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen,
                                                              Vector3* world) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, &local)) return false;
  if (world) *world = rect->transform()->TransformPoint({local.x, local.y, 0});
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, &local)) return false;
  return rect->rect().Contains(local);
}

}  // namespace engine
