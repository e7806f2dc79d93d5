/*
 * Connects a component to its object's scene, which runs its routines and delivers Start. Calls
 * that need the scene do nothing while the component is unattached. SetEnabled records the flag in
 * every case, but runs OnEnable or OnDisable only once the scene has begun and the component is
 * awake.
 */
#include "platform/core/component.h"

#include "platform/core/scene.h"

namespace engine {

// A copy (a clone of a template) starts unattached, with the original's enabled and resting
// flags (it copies the state the resting flag speaks of).
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), resting_(other.resting_) {}

Component::~Component() {
  if (owner_ && owner_->scene()) owner_->scene()->StopRoutinesOf(this);
}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return owner_ ? owner_->name() : none;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Comes before the begun and awake checks, so the structure numbers also follow changes made
  // earlier.
  if (owner_ && owner_->scene()) owner_->scene()->NoteStructureChanged(kinds_);
  if (!owner_ || !owner_->scene() || !owner_->scene()->begun() || !awoken_) return;
  if (on && owner_->activeInHierarchy()) {
    // enabledCalled_ pairs the hooks: OnDisable runs only after an OnEnable, and neither runs
    // twice in a row.
    if (!enabledCalled_) {
      enabledCalled_ = true;
      OnEnable();
    }
    if (!started_) owner_->scene()->pendingStart_.push_back(this);
  } else if (!on && enabledCalled_) {
    // Cleared before the hook, so a nested SetEnabled sees the new state.
    enabledCalled_ = false;
    OnDisable();
  }
}

FrameNeed Component::NextFrameNeed() const {
  return phases_ != 0 && !resting_ ? FrameNeed::Now() : FrameNeed::Never();
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (!owner_ || !owner_->scene()) return {};
  return owner_->scene()->StartRoutine(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& c) {
  if (owner_ && owner_->scene() && c.state()) owner_->scene()->StopRoutine(c.state());
}

void Component::StopAllCoroutines() {
  if (owner_ && owner_->scene()) owner_->scene()->StopRoutinesOf(this);
}

}  // namespace engine
