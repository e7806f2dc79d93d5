// What the scene keeps from frame to frame instead of working it out again: the structure
// number, each object's activity in the hierarchy, the components found by type, the routines
// each component owns; and the frame's lists of hooks and tweens, stepped without copies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

using namespace engine;

namespace {

// Only the class relation matters here: a Derived is also a Base, so a lookup for Base can be
// answered by either class.
class Base : public Component {
  ENGINE_COMPONENT(Base)
};
class Derived : public Base {
  ENGINE_COMPONENT(Derived)
};

// Notes, when it is enabled, what it sees of the object below its own.
class Watcher : public Component {
  ENGINE_COMPONENT(Watcher)
 public:
  GameObject* below = nullptr;
  std::vector<bool> seenBelow;
  // Adds one entry per enable, so the length of seenBelow counts the enables and each entry tells
  // what the hierarchy looked like at that moment. The test sets below only after AddComponent,
  // and the null check lets an enable that comes earlier pass without a note.
  void OnEnable() override {
    if (below) seenBelow.push_back(below->activeInHierarchy());
  }
  // Never finishes by itself, so a handle to it that reports done proves that something stopped
  // it. Once, by contrast, runs out when it is resumed after its single wait.
  Routine Forever() {
    for (;;) co_await NextFrame{};
  }
  Routine Once() { co_await NextFrame{}; }
};

// Time is static and outlives a test, so it is reset for each one; the scene is a member and is
// built anew with the fixture.
class SceneStructureTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  Scene scene;
};

}  // namespace

// The edits run in table order on one scene, and each relies on what the earlier ones left.
// "activate" needs the "deactivate" before it, and the second move to the front changes nothing
// only because the first one put b there. "end the frame" counts as structural because two
// destroyed things are still waiting to be removed. After that row base and b are gone, so later
// rows may touch only a.
TEST_F(SceneStructureTest, EveryStructuralEditChangesTheNumberAndNothingElseDoes) {
  GameObject* root = scene.CreateObject("root");
  GameObject* a = scene.CreateObject("a", root->transform());
  GameObject* b = scene.CreateObject("b", root->transform());
  GameObject* d = scene.CreateObject("d", root->transform());
  auto* base = a->AddComponent<Base>();
  // Starting the scene and running one frame first keeps start-up work out of the numbers compared
  // below.
  scene.Begin();
  scene.Frame(1 / 60.f);

  struct Edit {
    const char* what;
    std::function<void()> run;
    bool structural;
  } edits[] = {
      {"create an object", [&] { scene.CreateObject("c"); }, true},
      {"add a component", [&] { b->AddComponent<Derived>(); }, true},
      {"deactivate", [&] { a->SetActive(false); }, true},
      {"activate", [&] { a->SetActive(true); }, true},
      {"disable a component", [&] { base->SetEnabled(false); }, true},
      {"enable a component", [&] { base->SetEnabled(true); }, true},
      {"re-parent", [&] { d->transform()->SetParent(a->transform()); }, true},
      {"move to the front", [&] { b->transform()->SetAsFirstSibling(); }, true},
      {"move to the front what is in front", [&] { b->transform()->SetAsFirstSibling(); }, false},
      {"destroy a component", [&] { scene.Destroy(base); }, true},
      {"destroy an object", [&] { scene.Destroy(b); }, true},
      {"end the frame", [&] { scene.Frame(1 / 60.f); }, true},
      {"activate what is active", [&] { a->SetActive(true); }, false},
      {"move and turn",
       [&] {
         a->transform()->SetPosition({3, 4, 0});
         a->transform()->SetLocalEulerAngles({0, 0, 30});
       },
       false},
      {"rename", [&] { a->SetName("renamed"); }, false},
      {"a frame with nothing to flush", [&] { scene.Frame(1 / 60.f); }, false},
  };
  for (const Edit& e : edits) {
    // Only equality is compared, never the size of the step, so an edit is free to change the
    // number more than once.
    const uint64_t before = scene.structureVersion();
    e.run();
    EXPECT_EQ(scene.structureVersion() != before, e.structural) << e.what;
  }
  // Something remembered under a number from one scene can therefore not be taken for valid in
  // another, not even in a new, empty one.
  Scene other;
  EXPECT_NE(other.structureVersion(), scene.structureVersion()) << "no two scenes share a number";
}

TEST_F(SceneStructureTest, ActivityInTheHierarchyFollowsFlagsParentsAndClones) {
  GameObject* top = scene.CreateObject("top");
  GameObject* mid = scene.CreateObject("mid", top->transform());
  GameObject* leaf = scene.CreateObject("leaf", mid->transform());
  GameObject* elsewhere = scene.CreateObject("elsewhere");
  // The watcher sits in the middle of the chain, so its OnEnable can look down at leaf while the
  // switch is made at top, above it.
  auto* watcher = mid->AddComponent<Watcher>();
  watcher->below = leaf;
  scene.Begin();
  ASSERT_EQ(watcher->seenBelow, (std::vector<bool>{true}));

  top->SetActive(false);
  // Both go inactive through top alone: their own flags stay set, which is why activeSelf still
  // holds for leaf.
  EXPECT_FALSE(mid->activeInHierarchy());
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(leaf->activeSelf());
  // Coming back, the component hears of it only once everything below knows.
  top->SetActive(true);
  EXPECT_EQ(watcher->seenBelow, (std::vector<bool>{true, true}));

  elsewhere->SetActive(false);
  mid->transform()->SetParent(elsewhere->transform());
  EXPECT_FALSE(leaf->activeInHierarchy()) << "moved under an inactive object";
  EXPECT_TRUE(top->activeInHierarchy());
  GameObject* inner = scene.CreateObject("inner", leaf->transform());
  EXPECT_FALSE(inner->activeInHierarchy()) << "created under an inactive object";
  // With no parent, mid depends on its own flag alone, which was never cleared. The change has to
  // reach inner too, two levels down, although inner was created while the chain was inactive.
  mid->transform()->SetParent(nullptr);
  EXPECT_TRUE(inner->activeInHierarchy());

  // A clone of an inactive template is inactive itself; its children follow it.
  mid->SetActive(false);
  // The new parent, top, is active, so the copy can be inactive only because it took over the flag
  // of mid. Its one child is the clone of leaf; inner hangs a level deeper and is not counted.
  GameObject* copy = scene.Instantiate(mid, top->transform());
  EXPECT_FALSE(copy->activeInHierarchy());
  ASSERT_EQ(copy->transform()->childCount(), 1);
  EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
  copy->SetActive(true);
  EXPECT_TRUE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
  // The original mid is a root by now and no longer under top, so this path can lead only to the
  // copy, which kept the name.
  EXPECT_EQ(scene.Find("top/mid"), copy) << "Find goes by the same state";
}

TEST_F(SceneStructureTest, ComponentsFoundByTypeFollowTheObjectsComponents) {
  GameObject* go = scene.CreateObject("go");
  scene.Begin();
  // Asking before anything is there matters: if the object remembers a miss, adding a component
  // must make it forget that answer.
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_EQ(go->GetComponent<Derived>(), nullptr);
  auto* derived = go->AddComponent<Derived>();
  EXPECT_EQ(go->GetComponent<Base>(), derived) << "a subclass counts, once it is there";
  EXPECT_EQ(go->GetComponent<Derived>(), derived);
  auto* base = go->AddComponent<Base>();
  EXPECT_EQ(go->GetComponent<Base>(), derived) << "the first one in component order";
  scene.Destroy(derived);
  // Destroy only marks the component, so lookups still return it until the frame ends. After the
  // flush the answer for Base must pass to the next match, and the one for Derived must become
  // null.
  EXPECT_EQ(go->GetComponent<Base>(), derived) << "it goes at the end of the frame";
  scene.Frame(1 / 60.f);
  EXPECT_EQ(go->GetComponent<Base>(), base);
  EXPECT_EQ(go->GetComponent<Derived>(), nullptr);
  GameObject* copy = scene.Instantiate(go);
  EXPECT_NE(copy->GetComponent<Base>(), nullptr);
  EXPECT_NE(copy->GetComponent<Base>(), base) << "a clone finds its own";
}

TEST_F(SceneStructureTest, RoutinesStopWithTheirOwnerWhateverEndedBefore) {
  auto* w = scene.CreateObject("w")->AddComponent<Watcher>();
  auto* other = scene.CreateObject("other")->AddComponent<Watcher>();
  scene.Begin();
  // Three routines of w end in three ways: once runs out, stopped is ended by hand, and forever is
  // left for the deactivation. Stopping the rest must work although two of the owner's routines
  // are already gone.
  Coroutine once = w->StartCoroutine(w->Once());
  Coroutine stopped = w->StartCoroutine(w->Forever());
  Coroutine forever = w->StartCoroutine(w->Forever());
  Coroutine others = other->StartCoroutine(other->Forever());
  w->StopCoroutine(stopped);
  scene.Frame(1 / 60.f);
  EXPECT_TRUE(once.done());
  EXPECT_TRUE(stopped.done());
  ASSERT_FALSE(forever.done());
  w->gameObject()->SetActive(false);
  EXPECT_TRUE(forever.done()) << "the routine left running ends with its object's activity";
  EXPECT_FALSE(others.done()) << "another component's routine goes on";
  w->gameObject()->SetActive(true);
  Coroutine again = w->StartCoroutine(w->Forever());
  // Unlike the removal of the object, which waits for the end of the frame, its routines end at
  // once, so this is checked before the next Frame.
  scene.Destroy(w->gameObject());
  EXPECT_TRUE(again.done());
  scene.Frame(1 / 60.f);
  EXPECT_FALSE(others.done());
}

TEST_F(SceneStructureTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
  std::vector<std::string> ran;
  int second = 0;
  // The lambda reads first by reference when it runs, after AddFrameHook has returned the number.
  // It goes on using its captures after removing itself, so the scene has to keep a running hook
  // alive until it returns.
  int first = scene.AddFrameHook([&] {
    ran.push_back("first");
    scene.RemoveHook(first);
    scene.AddFrameHook([&] { ran.push_back("added"); });
  });
  second = scene.AddFrameHook([&] { ran.push_back("second"); });
  scene.Frame(1 / 60.f);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "added"}))
      << "a hook that removes itself leaves the next one in place; a hook added runs at once";
  ran.clear();
  // With second removed, only the added hook is left. Had first survived its own removal, "first"
  // and another "added" would show up here.
  scene.RemoveHook(second);
  scene.Frame(1 / 60.f);
  EXPECT_EQ(ran, (std::vector<std::string>{"added"}));
}

TEST_F(SceneStructureTest, ATweenTakenIntoASequenceWhileTweensStepStepsOnlyThere) {
  float value = 0;
  bool adopted = false;
  // Filled in after the delay is created but before any frame runs, so the callback, which
  // captures it by reference, finds it set.
  Tween* slide = nullptr;
  // The delay steps before the slide: the slide is taken while the step has still to reach it.
  Tweens::Delay(0.1f).OnComplete([&] {
    Tweens::NewSequence().AppendInterval(0.5f).Append(*slide);
    adopted = true;
  });
  slide = &Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1.0f);
  slide->SetEase(Ease::LINEAR);
  // Nine frames make 0.15 s, enough for the 0.1 s delay to end and its callback to run.
  for (int i = 0; i < 9; ++i) scene.Frame(1 / 60.f);
  ASSERT_TRUE(adopted);
  // The slide stepped on its own until it was taken (the frame it was taken included), then
  // waits for its place in the sequence.
  const float taken = value;
  EXPECT_GT(taken, 0);
  EXPECT_EQ(scene.tweens().Count(), 1u) << "only the sequence is left at the top";
  // These 20 frames last about 0.33 s; with the few since the slide was taken, that is still
  // inside the 0.5 s interval. The 120 frames after them, 2 s, cover the rest of the interval and
  // the whole 1 s slide.
  for (int i = 0; i < 20; ++i) scene.Frame(1 / 60.f);
  EXPECT_EQ(value, taken) << "nothing steps it during the sequence's interval";
  for (int i = 0; i < 120; ++i) scene.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(scene.tweens().Count(), 0u);
}

namespace {
// Shared by all the components below, so it must be cleared before each frame whose calls are to
// be compared.
std::string frameLog;

// Writes its calls to frameLog; `act` runs once, in its next Update.
class Caller : public Component {
  ENGINE_COMPONENT(Caller)
 public:
  std::string tag;
  std::function<void()> act;
  void Start() override { frameLog += tag + ".S "; }
  void Update() override {
    frameLog += tag + ".U ";
    // The function is moved out before it is called, so the member is already empty while the
    // action runs and the action itself lives until the call returns.
    if (act) std::exchange(act, nullptr)();
  }
  void LateUpdate() override { frameLog += tag + ".L "; }
  // Started in an Update, it wakes in the next frame after the Updates and before the LateUpdates,
  // so its target still logs X.U there but no X.L. The target is a Ref and is tested after the
  // wait, since it may have been destroyed meanwhile.
  Routine DisableAfterAFrame(Ref<Caller> target) {
    co_await NextFrame{};
    if (target) target->SetEnabled(false);
  }
};

// A class with no frame calls, and a subclass of it that forgets to declare itself.
class Quiet : public Component {
  ENGINE_COMPONENT(Quiet)
};
class Undeclared : public Quiet {
 public:
  void Update() override { frameLog += "Q.U "; }
  void LateUpdate() override { frameLog += "Q.L "; }
};
}  // namespace

// Each component runs when it is enabled, active in the hierarchy, started and not leaving, as
// it stands when its turn comes: a change made by a component earlier in the frame counts for
// those after it, in the same phase.
TEST_F(SceneStructureTest, TheFrameCallsEachComponentAsItStandsWhenItsTurnComes) {
  struct World {
    Scene* scene;
    Caller *a, *x, *y, *z, *w, *v;
    GameObject *ox, *oy, *ow;
  };
  // The rows separate what counts at once from what waits. Disabling X from A's Update already
  // drops X.U. Destroying only the component X leaves X.U and X.L in that frame, while destroying
  // its object silences X and its child Y immediately. A component that has not started gets no
  // Update until the next frame, where its Start comes before every Update: "V.S A.U X.U Y.U V.U".
  struct Case {
    const char* what;
    std::function<void(World&)> act;  // run in a's Update of the first frame
    const char* first;
    const char* second;
  } cases[] = {
      {"nothing", [](World&) {}, "A.U X.U Y.U A.L X.L Y.L ", "A.U X.U Y.U A.L X.L Y.L "},
      {"disable a later one", [](World& s) { s.x->SetEnabled(false); }, "A.U Y.U A.L Y.L ",
       "A.U Y.U A.L Y.L "},
      {"disable itself", [](World& s) { s.a->SetEnabled(false); }, "A.U X.U Y.U X.L Y.L ",
       "X.U Y.U X.L Y.L "},
      {"deactivate a later object and its child", [](World& s) { s.ox->SetActive(false); },
       "A.U A.L ", "A.U A.L "},
      {"enable a started one", [](World& s) { s.z->SetEnabled(true); },
       "A.U X.U Y.U Z.U A.L X.L Y.L Z.L ", "A.U X.U Y.U Z.U A.L X.L Y.L Z.L "},
      {"activate the object of a started one", [](World& s) { s.ow->SetActive(true); },
       "A.U X.U Y.U W.U A.L X.L Y.L W.L ", "A.U X.U Y.U W.U A.L X.L Y.L W.L "},
      {"enable one that never started", [](World& s) { s.v->SetEnabled(true); },
       "A.U X.U Y.U A.L X.L Y.L ", "V.S A.U X.U Y.U V.U A.L X.L Y.L V.L "},
      {"add a component", [](World& s) { s.ox->AddComponent<Caller>()->tag = "N"; },
       "A.U X.U Y.U A.L X.L Y.L ", "N.S A.U X.U Y.U N.U A.L X.L Y.L N.L "},
      {"clone an object",
       [](World& s) {
         Caller* copy = s.scene->Instantiate(s.y);
         // A tag of its own tells the copy's calls from those of Y.
         copy->tag = "C";
       },
       "A.U X.U Y.U A.L X.L Y.L ", "C.S A.U X.U Y.U C.U A.L X.L Y.L C.L "},
      {"destroy a later component", [](World& s) { s.scene->Destroy(s.x); },
       "A.U X.U Y.U A.L X.L Y.L ", "A.U Y.U A.L Y.L "},
      {"destroy a later object", [](World& s) { s.scene->Destroy(s.ox); }, "A.U A.L ", "A.U A.L "},
      {"move a later object under an inactive one",
       [](World& s) { s.oy->transform()->SetParent(s.ow->transform()); }, "A.U X.U A.L X.L ",
       "A.U X.U A.L X.L "},
      {"a routine disables one between the next frame's phases",
       [](World& s) { s.a->StartCoroutine(s.a->DisableAfterAFrame(Ref<Caller>(s.x))); },
       "A.U X.U Y.U A.L X.L Y.L ", "A.U X.U Y.U A.L Y.L "},
  };
  for (const Case& c : cases) {
    // Each case gets its own scene, so what one action changes cannot leak into the next.
    Scene local;
    World s{&local};
    auto add = [&](GameObject* go, const char* tag) {
      auto* p = go->AddComponent<Caller>();
      p->tag = tag;
      return p;
    };
    s.a = add(local.CreateObject("a"), "A");
    s.ox = local.CreateObject("x");
    s.x = add(s.ox, "X");
    // Y's object is a child of X's, so a change to X's object has to reach Y as well.
    s.oy = local.CreateObject("y", s.ox->transform());
    s.y = add(s.oy, "Y");
    s.z = add(local.CreateObject("z"), "Z");
    s.ow = local.CreateObject("w");
    s.w = add(s.ow, "W");
    s.v = add(local.CreateObject("v"), "V");
    // Disabled before Begin, V never gets its Start, unlike Z and W, which are switched off only
    // after the first frame has started them.
    s.v->SetEnabled(false);
    local.Begin();
    local.Frame(1 / 60.f);
    s.z->SetEnabled(false);
    s.ow->SetActive(false);
    local.Frame(1 / 60.f);
    // Capturing by reference is fine because s and c outlive both frames below. A runs the action
    // in the first of them, ahead of the others, so its effect on later components shows in the
    // same frame.
    s.a->act = [&s, &c] { c.act(s); };
    frameLog.clear();
    local.Frame(1 / 60.f);
    EXPECT_EQ(frameLog, c.first) << c.what;
    frameLog.clear();
    local.Frame(1 / 60.f);
    EXPECT_EQ(frameLog, c.second) << c.what << ", the frame after";
  }

  // A subclass that does not declare itself still gets both calls its base class has none of.
  scene.CreateObject("q")->AddComponent<Undeclared>();
  scene.CreateObject("quiet")->AddComponent<Quiet>();
  scene.Begin();
  frameLog.clear();
  scene.Frame(1 / 60.f);
  EXPECT_EQ(frameLog, "Q.U Q.L ");
}
