#pragma once
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace netkit {

// The base of a kit component that exists once per run (T is the deriving class). When its
// object is created, the first copy registers itself as Instance, survives scene changes and
// runs its creation hook _Awake; a copy created while a live instance is registered destroys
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
    engine::GameObject* go = gameObject();
    engine::Scene* scene = go ? go->scene() : nullptr;
    T* self = static_cast<T*>(this);
    if (T* live = Instance(); live && live != self) {
      if (scene) scene->Destroy(go);
      return;
    }
    instance_ = self;
    if (scene) scene->KeepAcrossScenes(go);
    self->_Awake();
  }

  // The creation hook, run once on the registered copy.
  virtual void _Awake() {}

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace netkit
