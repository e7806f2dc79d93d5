/*
 * Finds the collider under a world point by testing the point in each collider's local space.
 */
#include "platform/scene/box_collider_2d.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
  Vector3 local = transform()->InverseTransformPoint({world.x, world.y, 0});
  // size is the full extent: offset.x 1 and size.x 2 cover local x from 0 to 2, edges included.
  return std::fabs(local.x - offset.x) <= size.x * 0.5f &&
         std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 world) {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  BoxCollider2D* hit = nullptr;
  for (BoxCollider2D* c : scene->FindObjectsOfType<BoxCollider2D>()) {
    // A later hit replaces an earlier one, so the last match in the scene's list wins.
    if (c->isActiveAndEnabled() && c->OverlapPoint(world)) hit = c;
  }
  return hit;
}

}  // namespace engine
