#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

namespace netkit {

// The base of a kit component that exists once per run (T is the deriving class). When its
// object is created, the first copy registers itself as Instance, survives scene changes and
// runs its creation hook Awake_; a copy created while a live instance is registered destroys
// its whole object instead, and its hook never runs. Nothing unregisters an instance; once its
// object is destroyed, Instance reads as none.
template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T* Instance() {
    T* t = instance_.get();
    return t && !t->gameObject()->destroyPending() ? t : nullptr;
  }

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (engine::ClaimSingleton(instance_, self)) self->Awake_();
  }

  // The creation hook, run once on the registered copy.
  virtual void Awake_() {}

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace netkit
