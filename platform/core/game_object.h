#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine {

class Component;
class Scene;

// A scene object: a name, an active flag, a transform (and with it the hierarchy) and
// components. Objects are made through the scene (Scene::CreateObject, Scene::Instantiate)
// and destroyed with Scene::Destroy at the end of the frame.
class GameObject : public Object {
 public:
  GameObject(Scene* scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every object above it active (kept up to date as flags and parents
  // change, so asking costs nothing).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  // Adds a component; in a running scene it wakes at once if the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // The first component that is a T. The answer for each type asked for is kept until the
  // object's components change, so that asking again (every frame, say) is cheap.
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_) {
      if (l.type == type) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    }
    lookups_.push_back({type, found});
    return found;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool keepAcrossScenes() const { return keepAcrossScenes_; }
  bool destroyPending() const { return destroyPending_; }
  // Grows with each object made, in any scene: of two objects, the one made later has the
  // greater number.
  uint64_t creationOrder() const { return creationOrder_; }
  // The kinds of structure of every component of this object and of the objects below it.
  uint32_t KindsBelow() const;

 private:
  friend class Scene;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) {
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
  }
  void Attach(std::unique_ptr<Component> c);
  // Works out activeInHierarchy again for this object and every object below it.
  void RefreshActiveInHierarchy();
  // Forgets the components found by type (the list changed).
  void ForgetLookups() { lookups_.clear(); }
  void OnHierarchyChanged();
  // Delivers Awake/OnEnable/OnDisable after the active state in the hierarchy changed.
  void PropagateActive(bool wasActive);

  Scene* scene_;
  uint64_t creationOrder_;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const std::type_info* type;
    void* found;  // a T* for that type, or null
  };
  mutable std::vector<Lookup> lookups_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAcrossScenes_ = false;
  bool destroyPending_ = false;
};

}  // namespace engine
