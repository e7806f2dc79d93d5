#pragma once
#include "platform/core/object.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace netkit {

// The kit's plain wrapper of a UI object (the base of the validating input field).
class BaseCell {
 public:
  // Wraps `t` and activates its object.
  explicit BaseCell(engine::Transform* t);
  virtual ~BaseCell() = default;

  engine::Ref<engine::RectTransform> rectTransform;  // none if the object has no UI rectangle
  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::Transform> transform;

  // The object's own active flag; setting it changes the object only when the value differs.
  bool activeSelf() const;
  void SetActiveSelf(bool value);
};

}  // namespace netkit
