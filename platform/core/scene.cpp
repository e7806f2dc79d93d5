#include "platform/core/scene.h"

#include <algorithm>
#include <bit>

#include "platform/core/clone_context.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

namespace engine {
namespace {
Scene* currentScene = nullptr;
// The last structure number given out, to any scene.
uint64_t lastStructureVersion = 0;
}  // namespace

Scene::Scene() : tweens_(std::make_unique<TweenManager>()), previousCurrent_(currentScene) {
  currentScene = this;
  NoteStructureChanged();
}

void Scene::NoteStructureChanged(uint32_t kinds) {
  structureVersion_ = ++lastStructureVersion;
  for (; kinds != 0; kinds &= kinds - 1) kindVersions_[std::countr_zero(kinds)] = structureVersion_;
}

uint32_t Scene::NewStructureKind() {
  static int next = 1;
  if (next >= 32) return ~kRunningKind;
  return 1u << next++;
}

Scene::~Scene() {
  // Every component hears OnDisable and OnDestroy as if its object were destroyed, so that
  // registries it joined (cameras, singletons) forget it.
  for (Component* c : components_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  for (Component* c : components_) {
    if (c->awoken_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  }
  // The components go without being told: their routine counts no longer matter.
  for (auto& s : routines_) s->Destroy();
  routines_.clear();
  tweens_->KillAll();
  components_.clear();
  // Children before parents is not needed: objects only hold raw links to each other.
  for (auto& o : objects_) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    o->scene_ = nullptr;
    for (auto& c : o->components_) c->owner_ = nullptr;
  }
  objects_.clear();
  if (currentScene == this) currentScene = previousCurrent_;
}

Scene* Scene::Current() { return currentScene; }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* go = objects_.back().get();
  if (parent) {
    go->transform_.parent_ = parent;
    parent->children_.push_back(&go->transform_);
    go->RefreshActiveInHierarchy();
  }
  // A new object holds no component yet: of no kind.
  NoteStructureChanged(0);
  return go;
}

void Scene::Register(Component* c) {
  components_.push_back(c);
  if (begun_ && !cloning_ && c->owner_->activeInHierarchy()) Wake(c);
}

void Scene::Wake(Component* c) {
  if (c->destroyed_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (c->destroyed_) return;
  }
  if (c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  if (!c->started_) pendingStart_.push_back(c);
}

GameObject* Scene::CloneTree(const GameObject* original, Transform* parent, void* vctx) {
  auto* ctx = static_cast<detail::CloneContext*>(vctx);
  GameObject* copy = CreateObject(original->name_, parent);
  copy->activeSelf_ = original->activeSelf_;
  copy->RefreshActiveInHierarchy();
  copy->transform_.localPosition_ = original->transform_.localPosition_;
  copy->transform_.localRotation_ = original->transform_.localRotation_;
  copy->transform_.localScale_ = original->transform_.localScale_;
  ctx->Map(original, copy);
  ctx->Map(&original->transform_, &copy->transform_);
  for (auto& c : original->components_) {
    std::unique_ptr<Component> cc = c->CloneComponent();
    ctx->Map(c.get(), cc.get());
    copy->Attach(std::move(cc));
  }
  // Children are copied from a snapshot: the clone may be placed under the original.
  std::vector<Transform*> kids = original->transform_.children_;
  for (Transform* child : kids) CloneTree(child->owner_, &copy->transform_, ctx);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  detail::CloneContext ctx;
  size_t firstComponent = components_.size();
  GameObject* copy;
  {
    bool wasCloning = cloning_;
    cloning_ = true;
    detail::CloneScope scope(&ctx);
    copy = CloneTree(original, parent, &ctx);
    cloning_ = wasCloning;
  }
  ctx.Resolve();
  if (parent == nullptr && original->transform_.parent_ == nullptr) {
    // keep the template's world placement for a root clone
  } else if (parent == nullptr) {
    copy->transform_.localPosition_ = original->transform_.position();
    copy->transform_.localRotation_ = original->transform_.rotation();
    copy->transform_.localScale_ = original->transform_.lossyScale();
  }
  if (begun_ && !cloning_) {
    std::vector<Ref<Component>> fresh;
    for (size_t i = firstComponent; i < components_.size(); ++i) fresh.emplace_back(components_[i]);
    for (auto& r : fresh) {
      Component* c = r.get();
      if (c && c->owner_->activeInHierarchy()) Wake(c);
    }
  }
  return copy;
}

GameObject* Scene::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  GameObject* copy = Instantiate(original, parent);
  if (copy) {
    copy->transform_.SetPosition(position);
    copy->transform_.SetRotation(rotation);
  }
  return copy;
}

uint32_t Scene::MarkDestroy(GameObject* obj) {
  obj->destroyPending_ = true;
  uint32_t kinds = 0;
  // The object goes at the end of the frame, but it stops acting now: its routines end here.
  for (auto& c : obj->components_) {
    StopRoutinesOf(c.get());
    kinds |= c->kinds_;
  }
  for (Transform* t : obj->transform_.children_) kinds |= MarkDestroy(t->owner_);
  return kinds;
}

void Scene::Destroy(GameObject* obj) {
  if (!obj || obj->destroyPending_) return;
  const uint32_t kinds = MarkDestroy(obj);
  anyDestroyPending_ = true;
  pendingDestroyKinds_ |= kinds;
  NoteStructureChanged(kinds);
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  StopRoutinesOf(c);
  pendingComponentDestroy_.push_back(c);
  anyDestroyPending_ = true;
  pendingDestroyKinds_ |= c->kinds_;
  NoteStructureChanged(c->kinds_);
}

void Scene::KeepAcrossScenes(GameObject* obj) {
  if (!obj) return;
  Transform* root = obj->transform();
  while (root->parent()) root = root->parent();
  root->gameObject()->keepAcrossScenes_ = true;
}

void Scene::UnloadObjects() {
  for (auto& o : objects_) {
    if (o->transform_.parent_ == nullptr && !o->keepAcrossScenes_) Destroy(o.get());
  }
  FlushDestroyed();
}

void Scene::DestroyNow(Component* c) {
  if (c->destroyed_) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  c->destroyed_ = true;
  if (c->awoken_) c->OnDestroy();
  StopRoutinesOf(c);
}

void Scene::FlushDestroyed() {
  if (!anyDestroyPending_) return;
  // Removing components moves the ones after them in the scene's list: the lists of those
  // that run are worked out again.
  NoteStructureChanged(pendingDestroyKinds_ | kRunningKind);
  while (anyDestroyPending_) {
    anyDestroyPending_ = false;
    // Components destroyed on their own, each once, and only while still registered (a
    // component may be named twice, or may have gone with its object already).
    std::vector<Component*> lone;
    for (Component* c : pendingComponentDestroy_) {
      if (std::find(lone.begin(), lone.end(), c) != lone.end()) continue;
      if (std::find(components_.begin(), components_.end(), c) == components_.end()) continue;
      lone.push_back(c);
    }
    pendingComponentDestroy_.clear();
    for (Component* c : lone) DestroyNow(c);
    // Objects: every marked object's components hear OnDestroy first.
    std::vector<GameObject*> doomed;
    for (auto& o : objects_) {
      if (o->destroyPending_) doomed.push_back(o.get());
    }
    for (GameObject* g : doomed) {
      for (auto& c : g->components_) DestroyNow(c.get());
    }
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    for (Component* c : lone) {
      GameObject* g = c->owner_;
      auto& list = g->components_;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
          list.erase(it);
          g->ForgetLookups();
          break;
        }
      }
    }
    for (GameObject* g : doomed) {
      Transform* p = g->transform_.parent_;
      if (p && !p->owner_->destroyPending_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &g->transform_), sib.end());
      }
    }
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
  }
  // With the kinds of what the destroyed components destroyed in their turn.
  NoteStructureChanged(pendingDestroyKinds_ | kRunningKind);
  pendingDestroyKinds_ = 0;
}

GameObject* Scene::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  bool isPath = path.find('/') != std::string_view::npos;
  if (isPath) {
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (auto& o : objects_) {
      if (o->transform_.parent_ || o->destroyPending_ || o->name_ != rootName) continue;
      Transform* t = o->transform_.Find(rest);
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  for (auto& o : objects_) {
    if (!o->destroyPending_ && o->name_ == path && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_) {
    if (!o->transform_.parent_) out.push_back(o.get());
  }
  return out;
}

void Scene::Begin() {
  if (begun_) return;
  begun_ = true;
  // Every component of the scene as built wakes (Awake, OnEnable) in creation order; then all
  // start.
  std::vector<Ref<Component>> all;
  for (Component* c : components_) all.emplace_back(c);
  for (auto& r : all) {
    Component* c = r.get();
    if (!c || c->destroyed_ || c->awoken_ || !c->owner_->activeInHierarchy()) continue;
    Wake(c);
  }
  StartPending();
  FlushDestroyed();
}

void Scene::StartPending() {
  // Components woken by another's Start start in the same pass.
  while (!pendingStart_.empty()) {
    std::vector<Component*> starting;
    starting.swap(pendingStart_);
    for (Component* c : starting) {
      if (!c->destroyed_ && !c->started_ && c->isActiveAndEnabled()) {
        c->started_ = true;
        ++startedCount_;
        c->Start();
      }
    }
  }
}

namespace {
bool Runs(const Component* c, bool started, bool leaving) {
  return started && !leaving && c->isActiveAndEnabled();
}
}  // namespace

const std::vector<uint32_t>& Scene::RunningComponents(uint8_t phase) {
  const uint64_t version = structureVersion(kRunningKind);
  if (running_.version != version || running_.started != startedCount_) {
    running_.version = version;
    running_.started = startedCount_;
    running_.update.clear();
    running_.lateUpdate.clear();
    for (size_t i = 0; i < components_.size(); ++i) {
      const Component* c = components_[i];
      if (!Runs(c, c->started_, c->owner_->destroyPending_)) continue;
      const uint8_t phases = c->phases_;
      if (phases & Component::kUpdate) running_.update.push_back(static_cast<uint32_t>(i));
      if (phases & Component::kLateUpdate) running_.lateUpdate.push_back(static_cast<uint32_t>(i));
    }
  }
  return phase == Component::kUpdate ? running_.update : running_.lateUpdate;
}

template <uint8_t Phase>
void Scene::RunEach() {
  // Over the components as they stand at the start of the phase, each as it stands when it is
  // reached. Which of them run changes only with the structure of the components that have
  // frame calls (no component starts during a phase), so the list of those that run (and have a
  // call of their own for the phase) is followed while that structure holds; once a call
  // changes it, the rest of the phase looks at every component that follows. A component that
  // rests when it is reached is passed by.
  const auto call = [](Component* c) {
    if constexpr (Phase == Component::kUpdate) {
      c->Update();
    } else {
      c->LateUpdate();
    }
  };
  const size_t n = components_.size();
  const uint64_t version = structureVersion(kRunningKind);
  const std::vector<uint32_t>& running = RunningComponents(Phase);
  for (size_t k = 0; k < running.size(); ++k) {
    const size_t i = running[k];
    Component* c = components_[i];
    if (c->resting_) continue;
    call(c);
    if (structureVersion(kRunningKind) == version) continue;
    for (size_t j = i + 1; j < n && j < components_.size(); ++j) {
      Component* d = components_[j];
      if (!d->resting_ && Runs(d, d->started_, d->owner_->destroyPending_)) call(d);
    }
    return;
  }
}

void Scene::RunHooks(bool render) {
  // Hooks added meanwhile run in the same pass; hooks removed meanwhile (a hook may remove
  // itself) are only marked, and go once no hook runs.
  ++runningHooks_;
  for (size_t i = 0; i < hooks_.size(); ++i) {
    HookEntry& e = *hooks_[i];
    if (e.render == render && !e.removed) e.fn();
  }
  if (--runningHooks_ == 0 && hooksRemoved_) {
    hooksRemoved_ = false;
    std::erase_if(hooks_, [](const std::unique_ptr<HookEntry>& e) { return e->removed; });
  }
}

void Scene::Frame(float dt) {
  if (!begun_) Begin();
  Time::Advance(dt);
  MainThreadQueue::Main().Drain();
  RunHooks(false);
  StartPending();
  RunEach<Component::kUpdate>();
  ResumeWhere(false);
  tweens_->Step();
  RunEach<Component::kLateUpdate>();
  RunHooks(true);
  ResumeWhere(true);
  FlushDestroyed();
}

FrameNeed Scene::NextFrameNeed() const {
  if (!begun_ || !pendingStart_.empty() || anyDestroyPending_ || tweens_->Count() > 0 ||
      MainThreadQueue::Main().PendingCount() > 0)
    return FrameNeed::Now();
  FrameNeed need = FrameNeed::Never();
  for (const auto& e : hooks_) {
    if (e->render || e->removed) continue;
    if (!e->need) return FrameNeed::Now();
    need = need.Earliest(e->need());
  }
  for (const auto& s : routines_) {
    if (s->finished) continue;
    switch (s->wait) {
      case WaitKind::GAME_SECONDS:
        need = need.Earliest(FrameNeed::AtGameTime(s->waitUntil));
        break;
      case WaitKind::REAL_SECONDS:
        need = need.Earliest(FrameNeed::AtRealTime(s->waitUntil));
        break;
      case WaitKind::ROUTINE:
        // The routine waited for ends in a frame (or in what wakes one): then this one goes on
        // in that frame. One that has ended already goes on in the next.
        if (!s->waitFor || s->waitFor->finished) return FrameNeed::Now();
        break;
      default:  // the next frame, the end of a frame, or a wait of another kind
        return FrameNeed::Now();
    }
  }
  for (const Component* c : components_) {
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    need = need.Earliest(c->NextFrameNeed());
    if (need.now()) return need;
  }
  return need;
}

void Scene::SetPaused(bool paused) {
  // Over handles: a pause handler may destroy components.
  std::vector<Ref<Component>> all;
  for (Component* c : components_) all.emplace_back(c);
  for (auto& r : all) {
    if (Component* c = r.get(); c && c->awoken_ && !c->destroyed_) c->OnApplicationPause(paused);
  }
}

int Scene::AddFrameHook(Hook h, HookNeed need) {
  hooks_.push_back(std::make_unique<HookEntry>(
      HookEntry{nextHookId_, false, std::move(h), false, std::move(need)}));
  return nextHookId_++;
}
int Scene::AddRenderHook(Hook h) {
  hooks_.push_back(std::make_unique<HookEntry>(HookEntry{nextHookId_, true, std::move(h)}));
  return nextHookId_++;
}
void Scene::RemoveHook(int id) {
  for (auto& e : hooks_) {
    if (e->id == id) e->removed = true;
  }
  if (runningHooks_ > 0) {
    hooksRemoved_ = true;
  } else {
    std::erase_if(hooks_, [](const std::unique_ptr<HookEntry>& e) { return e->removed; });
  }
}

Coroutine Scene::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  auto h = routine.Release();
  if (!owner || owner->destroyed_ || owner->owner_->destroyPending_ ||
      !owner->owner_->activeInHierarchy()) {
    Log::Warning("a routine cannot start on an inactive object: " +
                 (owner ? owner->name() : std::string("none")));
    h.destroy();
    return {};
  }
  auto s = std::make_shared<detail::RoutineState>();
  s->handle = h;
  s->owner = owner;
  s->ownerToken = owner->TokenOf();
  h.promise().state = s;
  routines_.push_back(s);
  ++owner->routineCount_;
  Resume(*s);
  return Coroutine(s);
}

void Scene::EndRoutine(detail::RoutineState& s) {
  if (s.finished) return;
  // A component being destroyed still holds its handle's target while it stops its routines.
  if (s.ownerToken && s.ownerToken->ptr) --s.owner->routineCount_;
  s.Destroy();
}

void Scene::Resume(detail::RoutineState& s) {
  if (s.finished || !s.handle) return;
  if (!s.ownerToken->ptr) {
    EndRoutine(s);
    return;
  }
  s.running = true;
  s.wait = WaitKind::NONE;
  s.waitFor.reset();
  auto h = s.handle;
  h.resume();
  s.running = false;
  if (s.handle && (s.handle.done() || s.stopRequested)) EndRoutine(s);
}

void Scene::StopRoutine(const std::shared_ptr<detail::RoutineState>& s) {
  if (!s || s->finished) return;
  if (s->running) {
    s->stopRequested = true;
    return;
  }
  EndRoutine(*s);
}

void Scene::StopRoutinesOf(const Component* owner) {
  // Most components run no routine: then there is nothing to look for.
  if (!owner || owner->routineCount_ == 0) return;
  for (size_t i = 0; i < routines_.size(); ++i) {
    const std::shared_ptr<detail::RoutineState>& s = routines_[i];
    if (s->owner == owner && !s->finished) StopRoutine(s);
  }
}

void Scene::ResumeWhere(bool endOfFrame) {
  // Over the routines as they stand at the start of the pass: routines started meanwhile wait
  // for the next one. None is taken out of the list before the end of the pass, so each
  // state stays where it is while it runs, whatever is added behind it.
  int frame = Time::frameCount();
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineState* s = routines_[i].get();
    if (s->finished || s->running) continue;
    bool ready = false;
    switch (s->wait) {
      case WaitKind::END_OF_FRAME:
        ready = endOfFrame;
        break;
      case WaitKind::NEXT_FRAME:
        ready = !endOfFrame && frame > s->waitFrame;
        break;
      case WaitKind::GAME_SECONDS:
        ready = !endOfFrame && frame > s->waitFrame && Time::time() >= s->waitUntil;
        break;
      case WaitKind::REAL_SECONDS:
        ready = !endOfFrame && frame > s->waitFrame && Time::realtimeSinceStartup() >= s->waitUntil;
        break;
      case WaitKind::ROUTINE:
        ready = !s->waitFor || s->waitFor->finished;
        break;
      case WaitKind::NONE:
        ready = false;
        break;
    }
    if (ready) Resume(*s);
  }
  std::erase_if(routines_,
                [](const std::shared_ptr<detail::RoutineState>& s) { return s->finished; });
}

}  // namespace engine
