/*
 * Pins down the order in which a scene calls its components and what becomes of handles when
 * objects are destroyed or cloned. Probe components append "tag.Call" to one shared list, and the
 * order tests compare that list with the expected one, clearing it first where earlier calls would
 * get in the way. They build the scene, call Begin and then run frames one by one, since waking,
 * starting and destroying happen at different points of that sequence. The last test adds a
 * component that changes the resting state of its neighbours in the middle of the update phase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

using namespace engine;

namespace {
std::vector<std::string> calls;

class Probe : public Component {
  ENGINE_COMPONENT(Probe)
 public:
  std::string tag;
  // A handle to another probe, set by the clone test to see whether copying redirects it.
  Ref<Probe> other;
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    Time::Reset();
  }
  Scene scene;
  // The tag is set after AddComponent, so this must be called before Begin: the scene runs nothing
  // until then, and Awake already records the right tag.
  Probe* Add(GameObject* go, const std::string& tag) {
    auto* p = go->AddComponent<Probe>();
    p->tag = tag;
    return p;
  }
};
}  // namespace

TEST_F(LifecycleTest, BuiltSceneWakesEverythingBeforeAnythingStarts) {
  Add(scene.CreateObject("a"), "a");
  Add(scene.CreateObject("b"), "b");
  EXPECT_TRUE(calls.empty()) << "nothing runs while the scene is being built";
  scene.Begin();
  // Awake and OnEnable come as a pair for each component, and Start waits until the last pair is
  // done.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                             "a.Start", "b.Start"}));
  calls.clear();
  scene.Frame(1 / 60.f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectsAreNotUpdatedAndWakeWhenActivated) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", parent->transform());
  Add(child, "c");
  parent->SetActive(false);
  scene.Begin();
  scene.Frame(0.016f);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  // Activation wakes the child inside SetActive, but Start is left to the next frame, just before
  // the first Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  calls.clear();
  scene.Frame(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Start", "c.Update"}));
  calls.clear();
  parent->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNoneOnlyAfterTheFrameEnds) {
  GameObject* go = scene.CreateObject("doomed");
  GameObject* kid = scene.CreateObject("kid", go->transform());
  Probe* p = Add(go, "d");
  Ref<GameObject> ref(go);
  Ref<Probe> pref(p);
  Ref<GameObject> kidRef(kid);
  scene.Begin();
  calls.clear();
  scene.Destroy(go);
  EXPECT_TRUE(ref) << "destroying is deferred to the end of the frame";
  EXPECT_EQ(scene.Find("doomed"), nullptr) << "but a pending object is no longer found";
  scene.Frame(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
  EXPECT_FALSE(kidRef) << "children go with their parent";
  EXPECT_TRUE(ref == nullptr);
  // No d.Update, although a whole frame ran: a component waiting to be destroyed is passed by.
  EXPECT_EQ(calls, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(LifecycleTest, CloneCopiesValuesAndPointsInternalHandlesAtTheClone) {
  GameObject* tmpl = scene.CreateObject("Tube");
  GameObject* lip = scene.CreateObject("Lip", tmpl->transform());
  lip->transform()->SetLocalPosition({0.5f, 1, 0});
  Probe* body = Add(tmpl, "body");
  Probe* lipProbe = Add(lip, "lip");
  // One handle stays inside the template and the other, set below, leads out of it, to tell the
  // two copying rules apart.
  body->other = lipProbe;
  GameObject* outside = scene.CreateObject("Outside");
  Probe* outsideProbe = Add(outside, "out");
  lipProbe->other = outsideProbe;
  scene.Begin();

  // Given a component, Instantiate copies its whole object with the children and returns the
  // matching component of the copy.
  Probe* copy = scene.Instantiate(body);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, body);
  EXPECT_EQ(copy->tag, "body");
  ASSERT_TRUE(copy->other);
  EXPECT_NE(copy->other.get(), lipProbe) << "a handle into the template points into the clone";
  EXPECT_EQ(copy->other->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(copy->other->other.get(), outsideProbe) << "a handle outside the template is kept";
  EXPECT_EQ(copy->transform()->Find("Lip")->localPosition(), (Vector3{0.5f, 1, 0}));
}

TEST_F(LifecycleTest, HandlesCompareByTheObjectTheyDesignate) {
  GameObject* a = scene.CreateObject("a");
  Ref<GameObject> r1(a), r2(a), none;
  EXPECT_TRUE(r1 == r2);
  EXPECT_FALSE(none);
  EXPECT_TRUE(none == nullptr);
  scene.Find("a");
  EXPECT_EQ(scene.Find("a"), a);
  GameObject* b = scene.CreateObject("b", a->transform());
  EXPECT_EQ(scene.Find("a/b"), b);
  EXPECT_EQ(a->transform()->Find("b"), b->transform());
}

TEST_F(LifecycleTest, AComponentDestroyedTwiceOrWithItsObjectGoesOnce) {
  GameObject* go = scene.CreateObject("host");
  Probe* p = Add(go, "p");
  Probe* q = Add(go, "q");
  scene.Begin();
  calls.clear();
  scene.Destroy(p);
  scene.Destroy(p);
  scene.Frame(0.016f);
  // With p gone, the first Probe left on the host is q.
  EXPECT_EQ(go->GetComponent<Probe>(), q);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.OnDestroy"), 1);
  // q is to be destroyed both on its own and through its host, yet OnDestroy must run a single
  // time.
  scene.Destroy(q);
  scene.Destroy(go);
  scene.Frame(0.016f);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "q.OnDestroy"), 1);
  EXPECT_EQ(scene.objectCount(), 0u);
}

namespace {
// A component with a frame call of its own that says nothing.
class Quiet : public Component {
  ENGINE_COMPONENT(Quiet)
 public:
  void Update() override {}
};

// Wakes or sends to rest another component from its Update; may also add a component (a
// change of the running structure in the middle of the phase).
class Waker : public Component {
  ENGINE_COMPONENT(Waker)
 public:
  std::string tag;
  Ref<Probe> other;
  bool wake = true;
  bool addOne = false;
  void Update() override {
    calls.push_back(tag + ".Update");
    if (other) other->SetResting(!wake);
    // Quiet overrides Update, so adding it changes the set of components being updated while the
    // phase is going through it.
    if (addOne) gameObject()->AddComponent<Quiet>();
  }
};
}  // namespace

TEST_F(LifecycleTest, ARestingComponentIsPassedByUntilItIsWokenAndWakesWithinTheFrame) {
  // before -> waker -> after: the waker wakes (or rests) the one before it and the one after.
  struct Case {
    const char* what;
    bool wake;
    bool addOne;
    // secondFrame lists what runs once the wake has taken effect: the second frame is compared
    // without its first entry when wake is true, the third with all of it.
    std::vector<std::string> firstFrame, secondFrame;
  };
  const std::vector<Case> cases = {
      {"woken: the later one runs in the same phase, the earlier one from the next frame",
       true,
       false,
       {"w.Update", "after.Update"},
       {"before.Update", "w.Update", "after.Update"}},
      {"the same while the phase has left its list (a component was added)",
       true,
       true,
       {"w.Update", "after.Update"},
       {"before.Update", "w.Update", "after.Update"}},
      {"sent to rest: neither runs", false, false, {"w.Update"}, {"w.Update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    Scene s;
    Probe* before = Add(s.CreateObject("before"), "before");
    auto* w = s.CreateObject("w")->AddComponent<Waker>();
    Probe* after = Add(s.CreateObject("after"), "after");
    w->tag = "w";
    w->wake = c.wake;
    w->addOne = c.addOne;
    s.Begin();
    // Both rest only after Begin, so they have been through Awake and Start like the others.
    before->SetResting(true);
    after->SetResting(true);
    calls.clear();
    // Creation order is update order: after still has its turn ahead in this frame and can run at
    // once, while before, woken in the second frame, has already been passed.
    w->other = Ref<Probe>(after);
    s.Frame(1 / 60.f);
    w->other = Ref<Probe>(before);
    w->addOne = false;
    EXPECT_EQ(calls, c.firstFrame);
    calls.clear();
    s.Frame(1 / 60.f);
    // The earlier one, woken in the second frame after its turn, runs from the third.
    EXPECT_EQ(calls, (std::vector<std::string>(c.secondFrame.begin() + (c.wake ? 1 : 0),
                                               c.secondFrame.end())));
    calls.clear();
    s.Frame(1 / 60.f);
    EXPECT_EQ(calls, c.secondFrame);
  }
  // A copy rests as its original does.
  Scene s;
  Probe* original = Add(s.CreateObject("o"), "o");
  original->SetResting(true);
  s.Begin();
  GameObject* copy = s.Instantiate(original->gameObject());
  EXPECT_TRUE(copy->GetComponent<Probe>()->resting());
  s.Frame(1 / 60.f);
  // The copy carries the tag "o" as well, so a count of 0 covers both the original and the copy.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "o.Update"), 0);
}
