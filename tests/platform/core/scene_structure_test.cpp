// What the scene keeps from frame to frame instead of working it out again: the structure
// number, each object's activity in the hierarchy, the components found by type, the routines
// each component owns; and the frame's lists of hooks and tweens, stepped without copies.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

using namespace engine;

namespace {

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
  void OnEnable() override {
    if (below) seenBelow.push_back(below->activeInHierarchy());
  }
  Routine Forever() {
    for (;;) co_await NextFrame{};
  }
  Routine Once() { co_await NextFrame{}; }
};

class SceneStructureTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  Scene scene;
};

}  // namespace

TEST_F(SceneStructureTest, EveryStructuralEditChangesTheNumberAndNothingElseDoes) {
  GameObject* root = scene.CreateObject("root");
  GameObject* a = scene.CreateObject("a", root->transform());
  GameObject* b = scene.CreateObject("b", root->transform());
  GameObject* d = scene.CreateObject("d", root->transform());
  auto* base = a->AddComponent<Base>();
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
    const uint64_t before = scene.structureVersion();
    e.run();
    EXPECT_EQ(scene.structureVersion() != before, e.structural) << e.what;
  }
  Scene other;
  EXPECT_NE(other.structureVersion(), scene.structureVersion()) << "no two scenes share a number";
}

TEST_F(SceneStructureTest, ActivityInTheHierarchyFollowsFlagsParentsAndClones) {
  GameObject* top = scene.CreateObject("top");
  GameObject* mid = scene.CreateObject("mid", top->transform());
  GameObject* leaf = scene.CreateObject("leaf", mid->transform());
  GameObject* elsewhere = scene.CreateObject("elsewhere");
  auto* watcher = mid->AddComponent<Watcher>();
  watcher->below = leaf;
  scene.Begin();
  ASSERT_EQ(watcher->seenBelow, (std::vector<bool>{true}));

  top->SetActive(false);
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
  mid->transform()->SetParent(nullptr);
  EXPECT_TRUE(inner->activeInHierarchy());

  // A clone of an inactive template is inactive itself; its children follow it.
  mid->SetActive(false);
  GameObject* copy = scene.Instantiate(mid, top->transform());
  EXPECT_FALSE(copy->activeInHierarchy());
  ASSERT_EQ(copy->transform()->childCount(), 1);
  EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
  copy->SetActive(true);
  EXPECT_TRUE(copy->transform()->GetChild(0)->gameObject()->activeInHierarchy());
  EXPECT_EQ(scene.Find("top/mid"), copy) << "Find goes by the same state";
}

TEST_F(SceneStructureTest, ComponentsFoundByTypeFollowTheObjectsComponents) {
  GameObject* go = scene.CreateObject("go");
  scene.Begin();
  EXPECT_EQ(go->GetComponent<Base>(), nullptr);
  EXPECT_EQ(go->GetComponent<Derived>(), nullptr);
  auto* derived = go->AddComponent<Derived>();
  EXPECT_EQ(go->GetComponent<Base>(), derived) << "a subclass counts, once it is there";
  EXPECT_EQ(go->GetComponent<Derived>(), derived);
  auto* base = go->AddComponent<Base>();
  EXPECT_EQ(go->GetComponent<Base>(), derived) << "the first one in component order";
  scene.Destroy(derived);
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
  scene.Destroy(w->gameObject());
  EXPECT_TRUE(again.done());
  scene.Frame(1 / 60.f);
  EXPECT_FALSE(others.done());
}

TEST_F(SceneStructureTest, HooksMayAddAndRemoveHooksWhileTheyRun) {
  std::vector<std::string> ran;
  int second = 0;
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
  scene.RemoveHook(second);
  scene.Frame(1 / 60.f);
  EXPECT_EQ(ran, (std::vector<std::string>{"added"}));
}

TEST_F(SceneStructureTest, ATweenTakenIntoASequenceWhileTweensStepStepsOnlyThere) {
  float value = 0;
  bool adopted = false;
  Tween* slide = nullptr;
  // The delay steps before the slide: the slide is taken while the step has still to reach it.
  Tweens::Delay(0.1f).OnComplete([&] {
    Tweens::NewSequence().AppendInterval(0.5f).Append(*slide);
    adopted = true;
  });
  slide = &Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1.0f);
  slide->SetEase(Ease::LINEAR);
  for (int i = 0; i < 9; ++i) scene.Frame(1 / 60.f);
  ASSERT_TRUE(adopted);
  // The slide stepped on its own until it was taken (the frame it was taken included), then
  // waits for its place in the sequence.
  const float taken = value;
  EXPECT_GT(taken, 0);
  EXPECT_EQ(scene.tweens().Count(), 1u) << "only the sequence is left at the top";
  for (int i = 0; i < 20; ++i) scene.Frame(1 / 60.f);
  EXPECT_EQ(value, taken) << "nothing steps it during the sequence's interval";
  for (int i = 0; i < 120; ++i) scene.Frame(1 / 60.f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(scene.tweens().Count(), 0u);
}
