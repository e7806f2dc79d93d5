// When the scene next needs a frame (Scene::NextFrameNeed): what each part of it asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

using namespace engine;

namespace {

// Infinity survives the sum in DueAfterOneFrame: a finite present time plus infinite seconds left
// is still infinity, so a scene that needs no frame keeps this value.
constexpr double kNever = std::numeric_limits<double>::infinity();

// A component with a frame call of its own that cannot tell when it needs one.
class Ticker : public Component {
  ENGINE_COMPONENT(Ticker)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// A component without frame calls, running routines.
class Waiter : public Component {
  ENGINE_COMPONENT(Waiter)
 public:
  Routine WaitGame(float seconds) { co_await WaitForSeconds{seconds}; }
  Routine WaitReal(float seconds) { co_await WaitForSecondsRealtime{seconds}; }
  // Each waits twice: the first wait ends in the scene's first frame.
  Routine WaitNextFrame() {
    co_await NextFrame{};
    co_await NextFrame{};
  }
  Routine WaitEndOfFrame() {
    co_await EndOfFrame{};
    co_await EndOfFrame{};
  }
  Routine WaitOn(Coroutine other) { co_await other; }
};

// Builds a scene with `make`, begins it and runs one frame, then runs `then` (may be empty):
// the real time at which the scene then needs a frame (infinity: never).
double DueAfterOneFrame(const std::function<void(Scene&)>& make,
                        const std::function<void()>& then = {}) {
  // The clock and the main-thread queue outlive each scene, so both start afresh here; a time or a
  // task left by an earlier test would change the result.
  Time::Reset();
  MainThreadQueue::Main().Clear();
  Scene scene;
  // Runs before Begin with the clock at 0, so a wait started here is counted from 0 and its due
  // time can be written down as a plain number.
  make(scene);
  scene.Begin();
  scene.Frame(1.0f / 60);
  // After the frame, since the frame drains the queue at its start: a task posted in make would be
  // gone by the time the question is asked.
  if (then) then();
  // SecondsLeft counts from now, so the present time is added to give a fixed point: a 5 s wait
  // has 5 - 1/60 s left after the frame, and with 1/60 added the result is 5. Read before the time
  // scale goes back to 1, because the remaining game time is converted at the current scale.
  const double due = Time::realtimeSinceStartup() + scene.NextFrameNeed().SecondsLeft();
  Time::SetTimeScale(1);
  MainThreadQueue::Main().Clear();
  return due;
}

Waiter* AddWaiter(Scene& scene) { return scene.CreateObject("w")->AddComponent<Waiter>(); }

TEST(FrameNeedTest, WhatEachPartOfTheSceneNeeds) {
  constexpr double kNow = 1.0 / 60;  // the real time after the frame
  struct Case {
    std::string what;
    std::function<void(Scene&)> make;
    double due;  // real time
    std::function<void()> then = {};
  };
  const std::vector<Case> cases = {
      {"nothing", [](Scene&) {}, kNever},
      {"a component with frame calls",
       [](Scene& s) { s.CreateObject("t")->AddComponent<Ticker>(); }, kNow},
      {"one that rests",
       [](Scene& s) { s.CreateObject("t")->AddComponent<Ticker>()->SetResting(true); }, kNever},
      {"one that is disabled",
       [](Scene& s) { s.CreateObject("t")->AddComponent<Ticker>()->SetEnabled(false); }, kNever},
      {"one on an inactive object",
       [](Scene& s) {
         GameObject* go = s.CreateObject("t");
         go->AddComponent<Ticker>();
         go->SetActive(false);
       },
       kNever},
      {"a routine waiting 5 game seconds",
       [](Scene& s) {
         Waiter* w = AddWaiter(s);
         w->StartCoroutine(w->WaitGame(5));
       },
       5},
      {"the same at half speed",
       [](Scene& s) {
         // 5 game seconds take 5 / 0.5 = 10 real ones. The frame already used 1/60 s of real time
         // but only 1/120 s of game time; the 4.9917 s left take 9.9833 s more.
         Time::SetTimeScale(0.5f);
         Waiter* w = AddWaiter(s);
         w->StartCoroutine(w->WaitGame(5));
       },
       10},
      {"the same with the game's clock stopped",
       [](Scene& s) {
         Time::SetTimeScale(0);
         Waiter* w = AddWaiter(s);
         w->StartCoroutine(w->WaitGame(5));
       },
       kNever},
      {"a routine waiting 2 real seconds while the game's clock stands",
       [](Scene& s) {
         Time::SetTimeScale(0);
         Waiter* w = AddWaiter(s);
         w->StartCoroutine(w->WaitReal(2));
       },
       2},
      {"a routine waiting for the next frame",
       [](Scene& s) {
         Waiter* w = AddWaiter(s);
         w->StartCoroutine(w->WaitNextFrame());
       },
       kNow},
      {"a routine waiting for the end of the frame",
       [](Scene& s) {
         Waiter* w = AddWaiter(s);
         w->StartCoroutine(w->WaitEndOfFrame());
       },
       kNow},
      {"a routine waiting on one that waits 3 s",
       [](Scene& s) {
         Waiter* w = AddWaiter(s);
         // The outer routine has no time of its own; the 3 s come from the inner one, which the
         // scene runs as a routine in its own right.
         w->StartCoroutine(w->WaitOn(w->StartCoroutine(w->WaitGame(3))));
       },
       3},
      {"the earliest of several waits",
       [](Scene& s) {
         Waiter* w = AddWaiter(s);
         w->StartCoroutine(w->WaitGame(7));
         w->StartCoroutine(w->WaitReal(4));
       },
       4},
      {"a tween running, even one that waits first",
       [](Scene& s) {
         Tweens::Move(s.CreateObject("m")->transform(), {1, 0, 0}, 1).SetDelay(30);
       },
       kNow},
      {"a task posted to the main thread", [](Scene&) {}, kNow,
       [] { MainThreadQueue::Main().Post([] {}); }},
      {"a frame hook that cannot tell", [](Scene& s) { s.AddFrameHook([] {}); }, kNow},
      {"a frame hook with something due at 1.5 s",
       [](Scene& s) { s.AddFrameHook([] {}, [] { return FrameNeed::AtRealTime(1.5); }); }, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double due = DueAfterOneFrame(c.make, c.then);
    // Infinity needs its own check: infinity minus infinity is not a number, so a tolerance says
    // nothing about it.
    if (std::isinf(c.due)) {
      EXPECT_TRUE(std::isinf(due)) << due;
    } else {
      EXPECT_NEAR(due, c.due, 1e-4);
    }
  }
}

}  // namespace
