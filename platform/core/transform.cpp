/*
 * Stores only local values and works out world values on demand by recursing up the parents, so
 * nothing has to be refreshed when an ancestor moves. World setters convert into the parent's
 * space and end in the local setters, which keeps the watched-change count right. Re-parenting and
 * reordering edit the parent's child list and then report the change to the scene.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine {

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // Solves parent * local = q for local, hence the inverse on the left.
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // The order is scale, rotate, then move: with scale 2, no rotation and position (5,0,0), the
  // point (1,0,0) becomes (7,0,0) in the parent's space.
  Vector3 p = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse, so the ancestors come first. An axis with scale 0 gives 0
  // instead of a division by zero.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = localRotation_.Inverse() * (p - localPosition_);
  auto inv = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
  return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  Vector3 p = position();
  SetPosition(point + q * (p - point));
  SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees) {
  SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world values must be read before parent_ changes, since they are computed through it.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  owner_->RefreshActiveInHierarchy();
  NoteStructureChanged();
  if (watched_) ++watchedChanges_;
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    // A parent scale of 0 cannot be divided out, so that axis takes the old world scale as its
    // local one.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  owner_->OnHierarchyChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // The first child with the name wins and the search does not go back: with two children called
    // "Arm", "Arm/Hand" looks only in the first. Empty parts are skipped, and an empty path gives
    // this transform itself.
    for (Transform* c : cur->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Already in place, so no structure change is reported and values cached for the structure stay
  // current.
  if (!sib.empty() && sib.back() == this) return;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
  NoteStructureChanged();
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  if (!sib.empty() && sib.front() == this) return;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.insert(sib.begin(), this);
  NoteStructureChanged();
}

void Transform::NoteStructureChanged() const {
  if (owner_ && owner_->scene()) owner_->scene()->NoteStructureChanged(owner_->KindsBelow());
}

bool Transform::IsChildOf(const Transform* other) const {
  // Counts a transform as a child of itself; a null argument gives false.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == other) return true;
  }
  return false;
}

}  // namespace engine
