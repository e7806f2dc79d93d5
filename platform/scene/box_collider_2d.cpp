#include "platform/scene/box_collider_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

// Every collider in being, of every scene: a handful, so the point cast looks at each rather
// than at every component of the scene. Never freed, so that a collider destroyed while the
// program exits still finds it.
std::vector<BoxCollider2D*>& Colliders() {
  static auto* colliders = new std::vector<BoxCollider2D*>;
  return *colliders;
}

// Whether `a` lies above `b` for the point cast: on an object made later, or after it among
// the components of the same object.
bool Above(const BoxCollider2D* a, const BoxCollider2D* b) {
  const GameObject* ga = a->gameObject();
  const GameObject* gb = b->gameObject();
  if (ga != gb) return ga->creationOrder() > gb->creationOrder();
  for (const auto& c : ga->components()) {
    if (c.get() == a) return false;
    if (c.get() == b) return true;
  }
  return false;
}

}  // namespace

BoxCollider2D::BoxCollider2D() { Colliders().push_back(this); }

BoxCollider2D::BoxCollider2D(const BoxCollider2D& other)
    : Component(other), size(other.size), offset(other.offset) {
  Colliders().push_back(this);
}

BoxCollider2D::~BoxCollider2D() { std::erase(Colliders(), this); }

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
  for (BoxCollider2D* c : Colliders()) {
    const GameObject* g = c->gameObject();
    if (!g || g->scene() != scene || g->destroyPending() || !c->isActiveAndEnabled()) continue;
    if (c->OverlapPoint(world) && (!hit || Above(c, hit))) hit = c;
  }
  return hit;
}

}  // namespace engine
