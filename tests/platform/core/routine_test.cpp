/*
 * Checks at which point of which frame a routine resumes, and what ends it early. The routines of
 * Runner push numbers as they pass each wait; the tests step the scene by hand with chosen frame
 * times and compare the numbers. The clock is shared by the whole process, so it is reset before
 * each test, and the scene is begun before a routine starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

using namespace engine;

namespace {
class Runner : public Component {
  ENGINE_COMPONENT(Runner)
 public:
  std::vector<int> steps;
  int frameAtStep[8] = {};
  // Passes once through each kind of wait; the last number pushed tells which wait has ended.
  Routine Counting(float wait) {
    steps.push_back(1);
    co_await WaitForSeconds{wait};
    steps.push_back(2);
    co_await NextFrame{};
    steps.push_back(3);
    co_await EndOfFrame{};
    steps.push_back(4);
  }
  Routine Forever() {
    for (;;) {
      steps.push_back(0);
      co_await EndOfFrame{};
    }
  }
  // Goes on once the other routine has ended, and being stopped counts as an end.
  Routine WaitsOn(Coroutine other) {
    co_await other;
    steps.push_back(99);
  }
  // Notes the frame of each resumption, so the gap between two entries is the length of a zero
  // wait in frames.
  Routine Stamp() {
    for (int i = 0; i < 4; ++i) {
      frameAtStep[i] = Time::frameCount();
      co_await WaitForSeconds{0};
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  Scene scene;
  Runner* MakeRunner() {
    auto* r = scene.CreateObject("runner")->AddComponent<Runner>();
    scene.Begin();
    return r;
  }
};
}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitsCountGameTime) {
  Runner* r = MakeRunner();
  Coroutine c = r->StartCoroutine(r->Counting(0.5f));
  EXPECT_EQ(r->steps, (std::vector<int>{1})) << "the first step runs inside the start call";
  int frames = 0;
  // The limit of 100 keeps a wait that never ends from hanging the test.
  while (r->steps.size() < 2 && frames < 100) {
    scene.Frame(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 5) << "0.5 s of game time at 0.1 s a frame";
  // One more frame covers two waits: step 3 after NextFrame, then step 4 at the end of that same
  // frame.
  scene.Frame(0.1f);
  EXPECT_EQ(r->steps, (std::vector<int>{1, 2, 3, 4}))
      << "next frame resumes after Update, end of frame in the same frame";
  EXPECT_TRUE(c.done());
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScale) {
  Runner* r = MakeRunner();
  // At half speed a 0.1 s frame adds 0.05 s of game time, so the 0.5 s wait takes 10 frames
  // instead of 5.
  Time::SetTimeScale(0.5f);
  r->StartCoroutine(r->Counting(0.5f));
  int frames = 0;
  while (r->steps.size() < 2 && frames < 100) {
    scene.Frame(0.1f);
    ++frames;
  }
  // Set back before the check, because the scale is not part of the scene and would outlive it.
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(frames, 10);
}

TEST_F(RoutineTest, ZeroSecondWaitResumesInTheNextFrame) {
  Runner* r = MakeRunner();
  scene.Frame(0.016f);
  r->StartCoroutine(r->Stamp());
  for (int i = 0; i < 4; ++i) scene.Frame(0.016f);
  // A gap of exactly 1: a zero wait neither continues in the same frame nor skips one.
  EXPECT_EQ(r->frameAtStep[1], r->frameAtStep[0] + 1);
  EXPECT_EQ(r->frameAtStep[2], r->frameAtStep[1] + 1);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
  Runner* r = MakeRunner();
  Coroutine c = r->StartCoroutine(r->Forever());
  scene.Frame(0.016f);
  EXPECT_FALSE(c.done());
  scene.Destroy(r->gameObject());
  scene.Frame(0.016f);
  EXPECT_TRUE(c.done());
  scene.Frame(0.016f);  // nothing left to resume into freed memory
}

TEST_F(RoutineTest, DestroyingAnObjectEndsItsRoutinesAtOnce) {
  Runner* r = MakeRunner();
  Coroutine c = r->StartCoroutine(r->Forever());
  scene.Frame(0.016f);
  // Taken before the destroy: Forever pushes a number as soon as it starts, so an unchanged count
  // proves that the refused routine never ran its first step.
  size_t steps = r->steps.size();
  scene.Destroy(r->gameObject());
  EXPECT_TRUE(c.done()) << "the object goes at the end of the frame, its routines now";
  EXPECT_FALSE(r->StartCoroutine(r->Forever())) << "nothing new starts on it either";
  EXPECT_EQ(r->steps.size(), steps);
  scene.Frame(0.016f);
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutinesAndAwaitersWake) {
  Runner* r = MakeRunner();
  Coroutine forever = r->StartCoroutine(r->Forever());
  auto* other = scene.CreateObject("other")->AddComponent<Runner>();
  scene.Frame(0.016f);
  // The waiter belongs to another object, so stopping forever on r does not end it but wakes it.
  other->StartCoroutine(other->WaitsOn(forever));
  scene.Frame(0.016f);
  EXPECT_TRUE(other->steps.empty());
  r->StopCoroutine(forever);
  // The waiter has resumed by the end of the frame that follows the stop.
  scene.Frame(0.016f);
  EXPECT_EQ(other->steps, (std::vector<int>{99}));

  Coroutine again = r->StartCoroutine(r->Forever());
  // Takes effect inside the call; no frame has to pass before the routine is done.
  r->gameObject()->SetActive(false);
  EXPECT_TRUE(again.done()) << "deactivating the object ends its routines";
  EXPECT_FALSE(r->StartCoroutine(r->Forever())) << "no routine starts on an inactive object";
}
