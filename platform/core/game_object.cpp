#include "platform/core/game_object.h"

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace engine {

namespace {
uint64_t lastCreationOrder = 0;
}  // namespace

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene),
      creationOrder_(++lastCreationOrder),
      name_(std::move(name)),
      transform_(this) {}

uint32_t GameObject::KindsBelow() const {
  uint32_t kinds = 0;
  for (const auto& c : components_) kinds |= c->kinds_;
  for (const Transform* child : transform_.children()) kinds |= child->gameObject()->KindsBelow();
  return kinds;
}

GameObject::~GameObject() {
  // Components go first: their destructors may still look at the object (and find only the
  // components that are still there).
  while (!components_.empty()) {
    ForgetLookups();
    components_.pop_back();
  }
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  for (Transform* child : transform_.children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  bool was = activeInHierarchy();
  activeSelf_ = on;
  // Every object below knows its new state before any component hears of it.
  RefreshActiveInHierarchy();
  if (scene_) scene_->NoteStructureChanged(KindsBelow());
  PropagateActive(was);
}

void GameObject::OnHierarchyChanged() {
  // Re-parenting can change the activity in the hierarchy; the previous state is not known
  // here, so compare each component's delivered state with the new one.
  PropagateActive(!activeInHierarchy());
}

void GameObject::PropagateActive(bool wasActive) {
  if (!scene_ || !scene_->begun()) return;
  bool now = activeInHierarchy();
  if (now == wasActive) return;
  // Snapshot: the calls below may add or remove components and children.
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || c->destroyed_) continue;
    if (now) {
      scene_->Wake(c);
    } else {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      scene_->StopRoutinesOf(c);
    }
  }
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : transform_.children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids) {
    GameObject* g = k.get();
    if (g && g->activeSelf_) g->PropagateActive(wasActive);
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->phases_ = raw->framePhases();
  raw->kinds_ = raw->structureKinds() | (raw->phases_ ? Scene::kRunningKind : 0);
  components_.push_back(std::move(c));
  ForgetLookups();
  if (scene_) {
    scene_->NoteStructureChanged(raw->kinds_);
    scene_->Register(raw);
  }
}

}  // namespace engine
