#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/core/frame_need.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The scene calls, in this order:
//   Awake()    when the component is created in an active object (for the objects of the
//              scene as it is first built: once every object has been created, in creation
//              order), or when its object first becomes active;
//   OnEnable() after Awake and whenever it or its object becomes active and enabled again;
//   Start()    once, before its first Update (for the built scene: after every Awake);
//   Update()   every frame while it is enabled, its object is active in the hierarchy and it
//              does not rest (SetResting);
//   LateUpdate() after every Update of the frame;
//   OnApplicationPause(bool) when the application is paused or resumed;
//   OnDisable(), OnDestroy() when it goes away.
// Every component class declares ENGINE_COMPONENT(ClassName) so that templates can be cloned.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  virtual std::unique_ptr<Component> CloneComponent() const = 0;

  // The frame calls the class has of its own: kUpdate when it (or a class between it and
  // Component) overrides Update, kLateUpdate the same for LateUpdate. The scene skips the calls
  // a component does not override (they would do nothing). ENGINE_COMPONENT works it out; an
  // object of a subclass that does not declare ENGINE_COMPONENT itself gets both.
  static constexpr uint8_t kUpdate = 1, kLateUpdate = 2;
  virtual uint8_t framePhases() const { return kUpdate | kLateUpdate; }

  // The kinds of structure the class takes part in (bits from Scene::NewStructureKind; none by
  // default): a structural change that concerns the component (it is added, destroyed,
  // enabled or disabled, its object is activated, deactivated, re-parented, moved among its
  // siblings or destroyed) changes the numbers of these kinds (Scene::structureVersion), and
  // that of Scene::kRunningKind when the class has frame calls of its own.
  virtual uint32_t structureKinds() const { return 0; }

  // A component whose frame calls have nothing to do until it is told of a change may rest:
  // while it rests the frame phases pass it by (no Update, no LateUpdate), at no cost. It
  // wakes itself (SetResting(false)) when a change gives its frame calls work again; a copy
  // rests as its original does.
  void SetResting(bool resting) { resting_ = resting; }
  bool resting() const { return resting_; }

  // Frame-stepped routines owned by this component. StartCoroutine runs the first step at
  // once; the routine ends with the component (and when its object is deactivated).
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& c);
  void StopAllCoroutines();

  // When the component, active, enabled and started, next needs a frame of its own accord
  // (Scene::NextFrameNeed): by default now when it has frame calls of its own and does not
  // rest, never otherwise.
  // A class answers for itself when its frame calls only react to what changes in other frames
  // or to input (never), or when it knows the moment something of its own is due.
  virtual FrameNeed NextFrameNeed() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroyed_ = false;
  bool resting_ = false;
  uint8_t phases_ = 0;    // framePhases(), noted when it is attached
  uint32_t kinds_ = 0;    // its kinds of structure, noted when it is attached
  int routineCount_ = 0;  // routines it owns that have not ended
};

}  // namespace engine

#define ENGINE_COMPONENT(Class)                                                        \
 public:                                                                               \
  std::unique_ptr<engine::Component> CloneComponent() const override {                 \
    return std::make_unique<Class>(*this);                                             \
  }                                                                                    \
  uint8_t framePhases() const override {                                               \
    /* A subclass that does not declare its own may override either call: both run. */ \
    if (typeid(*this) != typeid(Class)) return kUpdate | kLateUpdate;                  \
    using Plain = void (engine::Component::*)();                                       \
    return (std::is_same_v<decltype(&Class::Update), Plain> ? 0 : kUpdate) |           \
           (std::is_same_v<decltype(&Class::LateUpdate), Plain> ? 0 : kLateUpdate);    \
  }                                                                                    \
                                                                                       \
 private:

#include "platform/core/game_object.h"

namespace engine {
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}
template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
}  // namespace engine
