#include "platform/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

using namespace engine;

namespace {

std::vector<std::string> frameCalls;

// Writes to the same list as the tasks and frame hooks, so their order within a frame can be read
// from it.
class UpdateProbe : public Component {
  ENGINE_COMPONENT(UpdateProbe)
 public:
  void Update() override { frameCalls.push_back("Update"); }
};

class MainThreadQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadQueue::Main().Clear();
    Time::Reset();
    frameCalls.clear();
  }
  // A task left behind could refer to locals of the finished test, so it is dropped and not run
  // later.
  void TearDown() override { MainThreadQueue::Main().Clear(); }
};

TEST_F(MainThreadQueueTest, TasksFromManyThreadsRunOnTheDrainingThreadOnceEachInPostOrder) {
  MainThreadQueue queue;
  constexpr int kThreads = 6;
  constexpr int kPerThread = 500;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::vector<int>> seen(kThreads);  // touched only by the draining thread
  std::atomic<int> offMain{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        // t and i are copied because the task may run after the loop has moved on; what is taken
        // by reference outlives the joined threads.
        queue.Post([&, t, i] {
          if (std::this_thread::get_id() != mainThread) ++offMain;
          seen[t].push_back(i);
        });
      }
    });
  }
  // Drains while the posters are still at work, then once more after they are done.
  std::size_t ran = 0;
  // Ends only when all 6 * 500 = 3000 tasks have run, so a lost task would show as a test that
  // never finishes.
  while (ran < static_cast<std::size_t>(kThreads * kPerThread)) {
    ran += queue.Drain();
    std::this_thread::yield();
  }
  for (auto& p : posters) p.join();
  EXPECT_EQ(queue.Drain(), 0u);
  EXPECT_EQ(offMain.load(), 0);
  // Order is checked for each posting thread by itself; how the threads interleave is left to
  // chance.
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
  }
}

TEST_F(MainThreadQueueTest, ATaskPostedDuringADrainWaitsForTheNextOne) {
  MainThreadQueue queue;
  std::vector<std::string> order;
  queue.Post([&] {
    order.push_back("a");
    queue.Post([&] { order.push_back("posted by a"); });
  });
  queue.Post([&] { order.push_back("b"); });
  // Drain returns the number of tasks it ran: a and b, without the one that a posted meanwhile.
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(queue.PendingCount(), 1u);
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "posted by a"}));

  // A task that posts itself again runs once per drain, not in a loop.
  int ticks = 0;
  // Needs a name so that it can post itself, and it must outlive any run of the posted task, which
  // refers to it.
  std::function<void()> tick = [&] {
    ++ticks;
    queue.Post(tick);
  };
  queue.Post(tick);
  for (int i = 0; i < 3; ++i) queue.Drain();
  EXPECT_EQ(ticks, 3);
  // The third run has posted a fourth, which Clear drops without running, so ticks stays at 3.
  queue.Clear();
  EXPECT_EQ(queue.Drain(), 0u);
  EXPECT_EQ(ticks, 3);
}

TEST_F(MainThreadQueueTest, AThrowingTaskIsLoggedAndTheOthersStillRun) {
  MainThreadQueue queue;
  std::vector<std::string> errors;
  auto old = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::ERROR) errors.emplace_back(text);
  });
  int after = 0;
  queue.Post([] { throw std::runtime_error("bad reply"); });
  // A thrown value that is no std::exception has no message to quote, so its line ends without a
  // colon and text.
  queue.Post([] { throw 7; });
  queue.Post([&] { ++after; });
  EXPECT_NO_THROW(queue.Drain());
  // Put back before errors goes out of scope, because the test's sink writes into it.
  Log::SetSink(old);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(errors, (std::vector<std::string>{"a main-thread task failed: bad reply",
                                              "a main-thread task failed"}));
}

TEST_F(MainThreadQueueTest, TheSceneRunsPostedTasksAtTheStartOfTheNextFrame) {
  Scene scene;
  scene.CreateObject("probe")->AddComponent<UpdateProbe>();
  scene.AddFrameHook([] { frameCalls.push_back("hook"); });
  scene.Begin();
  // Spends frame 1, so the frame measured below is the second and holds no start-up calls.
  scene.Frame(1 / 60.f);
  frameCalls.clear();

  // Posted from another thread between frames: runs first thing in the next frame, after the
  // clock moved, before the frame hooks and Update.
  int frameSeen = -1;
  std::thread poster([&] {
    MainThreadQueue::Main().Post([&] {
      frameCalls.push_back("task");
      frameSeen = Time::frameCount();
    });
  });
  // Joined before the frame, so the task is certainly in the queue when the frame begins.
  poster.join();
  EXPECT_TRUE(frameCalls.empty());
  scene.Frame(1 / 60.f);
  EXPECT_EQ(frameCalls, (std::vector<std::string>{"task", "hook", "Update"}));
  // 2 shows that the frame count had already advanced when the task ran.
  EXPECT_EQ(frameSeen, 2);

  // Posted during a frame (by a frame hook): runs at the start of the frame after.
  frameCalls.clear();
  // This second hook only posts and records nothing itself. It is removed after one frame, so
  // exactly one task is posted.
  int hookId = scene.AddFrameHook(
      [] { MainThreadQueue::Main().Post([] { frameCalls.push_back("posted in frame 3"); }); });
  scene.Frame(1 / 60.f);
  scene.RemoveHook(hookId);
  EXPECT_EQ(frameCalls, (std::vector<std::string>{"hook", "Update"}));
  frameCalls.clear();
  scene.Frame(1 / 60.f);
  EXPECT_EQ(frameCalls, (std::vector<std::string>{"posted in frame 3", "hook", "Update"}));

  // A throwing task does not leave the frame: the frame goes on.
  frameCalls.clear();
  // Silences the error line that the throwing task is expected to log.
  auto old = Log::SetSink([](LogLevel, std::string_view) {});
  MainThreadQueue::Main().Post([] { throw std::runtime_error("oops"); });
  EXPECT_NO_THROW(scene.Frame(1 / 60.f));
  Log::SetSink(old);
  EXPECT_EQ(frameCalls, (std::vector<std::string>{"hook", "Update"}));
}

// A loop that waits for events is woken by every task posted from another thread, after the
// task is in the queue (so the frame the wake brings finds it), and by Wake alone.
std::atomic<int> wakes{0};
MainThreadQueue* wokenQueue = nullptr;
std::atomic<std::size_t> pendingAtWake{0};
void CountWake() {
  pendingAtWake = wokenQueue->PendingCount();
  ++wakes;
}

TEST_F(MainThreadQueueTest, APostWakesAWaitingLoopOnceTheTaskIsQueued) {
  MainThreadQueue queue;
  wokenQueue = &queue;
  wakes = 0;
  queue.Post([] {});
  EXPECT_EQ(wakes, 0) << "no wake set";
  queue.SetWake(CountWake);
  std::thread poster([&] {
    queue.Post([] {});
    queue.Post({});  // an empty task is dropped, and wakes nothing
  });
  poster.join();
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(pendingAtWake, 2u);
  queue.Wake();
  EXPECT_EQ(wakes, 2);
  queue.SetWake(nullptr);
  queue.Post([] {});
  queue.Wake();
  EXPECT_EQ(wakes, 2);
  EXPECT_EQ(queue.Drain(), 3u);
}

}  // namespace
