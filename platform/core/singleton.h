#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {

// The registration rule of a component that exists once per run, called from its Awake: when
// a live, different instance (one not being destroyed) holds the slot, the newcomer's object is
// destroyed and false is returned; otherwise the newcomer takes the slot, survives scene
// changes and true is returned. So two copies created together leave exactly one, and a copy
// created in the frame the registered one was destroyed takes its place.
template <class T>
bool ClaimSingleton(Ref<T>& slot, T* self) {
  GameObject* go = self->gameObject();
  Scene* scene = go ? go->scene() : nullptr;
  T* registered = slot.get();
  if (registered && registered != self && !registered->gameObject()->destroyPending()) {
    if (scene) scene->Destroy(go);
    return false;
  }
  slot = self;
  if (scene) scene->KeepAcrossScenes(go);
  return true;
}

}  // namespace engine
