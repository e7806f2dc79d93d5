#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// An axis-aligned box in the object's local x-y plane (turned and scaled with the object),
// found by Physics2D's point cast while enabled and active.
class BoxCollider2D : public Component {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vector2 size{1, 1};
  Vector2 offset{0, 0};

  // Every collider in being joins the list the point cast looks through, and leaves it when it
  // is destroyed.
  BoxCollider2D();
  BoxCollider2D(const BoxCollider2D& other);
  ~BoxCollider2D() override;

  bool OverlapPoint(Vector2 world) const;
};

// The 2D point cast.
class Physics2D {
 public:
  // The collider under a world point: of the enabled colliders on active objects of the
  // current scene that contain it, the one created last (topmost: on the object made last,
  // and there the last of the object's components); none if no collider contains it.
  static BoxCollider2D* OverlapPoint(Vector2 world);
};

}  // namespace engine
