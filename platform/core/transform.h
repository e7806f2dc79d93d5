#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
//
// Change marks: code that keeps what it worked out from some transforms (the UI keeps its
// layout and its hit boxes) watches them; from then on every change of a watched transform's
// local values, and every re-parenting of it, adds one to WatchedChangeCount(), so that the
// kept values hold while the count stays. Setting a value a transform already has is no change.
class Transform : public Object {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  // Local values.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (watched_ && !(p == localPosition_)) ++watchedChanges_;
    localPosition_ = p;
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (watched_ && !(q == localRotation_)) ++watchedChanges_;
    localRotation_ = q;
  }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (watched_ && !(s == localScale_)) ++watchedChanges_;
    localScale_ = s;
  }

  // Change marks (see above). A transform once watched stays watched.
  void Watch() { watched_ = true; }
  bool watched() const { return watched_; }
  static uint64_t WatchedChangeCount() { return watchedChanges_; }

  // World values.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  // Moves by a world offset.
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  // Turns about a world axis through a world point by the given degrees (position and
  // rotation both change).
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  // Turns about a world axis through the object's own position.
  void Rotate(Vector3 axis, float degrees);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by a path of names separated by "/" ("Arm/Hand").
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class Scene;
  void NoteStructureChanged() const;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  bool watched_ = false;
  static inline uint64_t watchedChanges_ = 0;
};

}  // namespace engine
