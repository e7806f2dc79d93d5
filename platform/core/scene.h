#pragma once
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace engine {

class TweenManager;

// The one running scene: its objects, the frame loop's phases, routines and tweens.
// A scene under construction (before Begin) only collects objects; Begin wakes every
// component in creation order, then starts them. Afterwards each Frame():
//   1. the clock advances (Time::Advance); the tasks posted to the main-thread queue
//      (MainThreadQueue::Main) since the last drain run; frame hooks run (input, network pumps);
//   2. Start for components that have not started; Update for every active component;
//   3. routines waiting for the next frame or for seconds that have passed resume;
//   4. tweens step;
//   5. LateUpdate;
//   6. render hooks (the backend draws);
//   7. routines waiting for the end of the frame resume;
//   8. objects destroyed during the frame are removed (OnDisable, OnDestroy, freed); their
//      routines already ended when they were destroyed, and they get no further Update.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game code reaches through the static helpers; the most recently created.
  static Scene* Current();

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Clones an object with its children and components; handles inside the template that
  // designate parts of it designate the matching parts of the clone.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  template <class T>
  T* Instantiate(const T* originalComponent, Transform* parent = nullptr) {
    const GameObject* go = originalComponent->gameObject();
    GameObject* copy = Instantiate(go, parent);
    return FindMatching<T>(go, copy, originalComponent);
  }

  // Destroys the object (with its children) or the component at the end of the frame.
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  // Marks an object (a root) as kept when the scene's objects are unloaded.
  void KeepAcrossScenes(GameObject* obj);
  // Destroys every object not kept across scenes (a scene change).
  void UnloadObjects();

  // Finds an active object by name, or by a path from a root ("Canvas/GameView/Undo").
  GameObject* Find(std::string_view path) const;
  // Every root object, in creation order.
  std::vector<GameObject*> Roots() const;
  // Every object, in creation order, those about to be destroyed included (a walk over them
  // allocates nothing).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyPending_) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyPending_) continue;
      if (!includeInactive && !o->activeInHierarchy()) continue;
      for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
  }

  void Begin();
  bool begun() const { return begun_; }
  // Runs one frame that lasted dt real seconds.
  void Frame(float dt);
  // Tells every component that the application was paused or resumed.
  void SetPaused(bool paused);

  // Hooks run at the start of every frame (after the clock) and at render time. A frame hook
  // may say when it next needs a frame (see NextFrameNeed); one that does not needs every frame.
  using Hook = std::function<void()>;
  using HookNeed = std::function<FrameNeed()>;
  int AddFrameHook(Hook h, HookNeed need = {});
  int AddRenderHook(Hook h);
  void RemoveHook(int id);

  // When a frame is next needed, as the scene stands between frames: now while a component
  // waits to start or to go, a task waits in the main-thread queue or a tween runs; otherwise
  // the earliest of what the frame hooks say, what the routines wait for (the next frame or
  // the end of a frame: now; seconds: their end; another routine: nothing of its own) and what
  // each active, enabled and started component says (Component::NextFrameNeed). Render hooks
  // need nothing: they only draw what the frame left.
  FrameNeed NextFrameNeed() const;

  TweenManager& tweens() { return *tweens_; }
  size_t objectCount() const { return objects_.size(); }

  // A number that changes whenever the structure of the scene changes: an object is created,
  // destroyed, re-parented, moved among its siblings, activated or deactivated, or a component
  // is added, destroyed, enabled or disabled. No two structures, of this scene or any other,
  // share a number, so that what is worked out from the structure alone (the order in which the
  // UI is drawn, which components sit above an object) can be kept while the number stays.
  uint64_t structureVersion() const { return structureVersion_; }
  // The same for some kinds of structure alone (a set of kind bits): the number changes only
  // with the changes that concern a component of one of these kinds (see
  // Component::structureKinds), so that what is worked out from the UI's structure, say, holds
  // while bottles move colliders in and out of play. The numbers come from the same series as
  // structureVersion(): the number of a set of kinds is the newest of theirs.
  uint64_t structureVersion(uint32_t kinds) const {
    uint64_t newest = 0;
    for (; kinds != 0; kinds &= kinds - 1) {
      const uint64_t v = kindVersions_[std::countr_zero(kinds)];
      newest = v > newest ? v : newest;
    }
    return newest;
  }
  // The components that have frame calls of their own (Component::framePhases) form this kind,
  // and so does the removal of any component at the end of a frame (the frame's lists of the
  // components that run follow it).
  static constexpr uint32_t kRunningKind = 1;
  // A kind bit of its own for a class of components to claim (at most 31 are handed out; once
  // they run out, the next one is every kind but kRunningKind).
  static uint32_t NewStructureKind();
  // A structural change that concerns components of these kinds (every kind when none is said).
  void NoteStructureChanged(uint32_t kinds = ~0u);

  // Routines (used by Component).
  Coroutine StartRoutine(Component* owner, Routine routine);
  void StopRoutine(const std::shared_ptr<detail::RoutineState>& s);
  void StopRoutinesOf(const Component* owner);

 private:
  friend class GameObject;
  friend class Component;
  template <class T>
  static T* FindMatching(const GameObject* orig, GameObject* copy, const T* target) {
    const auto& oc = orig->components();
    const auto& cc = copy->components();
    for (size_t i = 0; i < oc.size() && i < cc.size(); ++i) {
      if (oc[i].get() == target) return dynamic_cast<T*>(cc[i].get());
    }
    return copy->GetComponent<T>();
  }
  GameObject* CloneTree(const GameObject* original, Transform* parent, void* ctx);
  void Register(Component* c);
  void Wake(Component* c);
  void StartPending();
  // Runs the frame call of a phase (Component::kUpdate or kLateUpdate): a template, so that
  // each component's call is a plain virtual call.
  template <uint8_t Phase>
  void RunEach();
  // The indices in components_ of the components that run in a phase (Component::kUpdate or
  // kLateUpdate) now.
  const std::vector<uint32_t>& RunningComponents(uint8_t phase);
  void RunHooks(bool render);
  void Resume(detail::RoutineState& s);
  // Ends a routine (its coroutine freed) and tells its owner, when it is still there.
  void EndRoutine(detail::RoutineState& s);
  void ResumeWhere(bool endOfFrame);
  void FlushDestroyed();
  // Marks the object and those below it; returns the kinds of their components.
  uint32_t MarkDestroy(GameObject* obj);
  void DestroyNow(Component* c);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // every live component, creation order
  std::vector<Component*> pendingStart_;
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;
  std::vector<Component*> pendingComponentDestroy_;
  bool anyDestroyPending_ = false;
  uint32_t pendingDestroyKinds_ = 0;  // the kinds of what waits to be destroyed
  bool cloning_ = false;
  bool begun_ = false;
  struct HookEntry {
    int id;
    bool render;
    Hook fn;
    bool removed = false;  // removed while hooks ran; erased after them
    HookNeed need;         // a frame hook's; empty: every frame
  };
  // Entries keep their place in memory while hooks run, so that a hook may add or remove hooks.
  std::vector<std::unique_ptr<HookEntry>> hooks_;
  int runningHooks_ = 0;
  bool hooksRemoved_ = false;
  int nextHookId_ = 1;
  uint64_t structureVersion_ = 0;
  uint64_t kindVersions_[32] = {};
  uint64_t startedCount_ = 0;  // components started so far
  struct Running {
    uint64_t version = 0, started = 0;
    std::vector<uint32_t> update, lateUpdate;
  };
  Running running_;
  std::unique_ptr<TweenManager> tweens_;
  Scene* previousCurrent_ = nullptr;
};

}  // namespace engine
