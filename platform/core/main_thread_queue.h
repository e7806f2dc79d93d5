#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {

// Work handed to the main thread from anywhere (an SDK's own thread, a worker).
//
// Post() may be called from any thread, also from a task that is running. The scene drains the
// process's queue, Main(), at the start of every frame (see Scene::Frame), so a posted task runs
// on the main thread at the start of the next frame, in the order of posting. A task posted
// while a drain runs waits for the next drain: a task that posts itself runs once per frame,
// never in a loop.
//
// A task that throws is logged as an error and the drain goes on with the next one; nothing
// leaves Drain(). A task runs after whatever posted it may have gone: it holds weak handles
// (Ref) or shared state, never raw pointers into the scene.
class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // The queue the running scene drains.
  static MainThreadQueue& Main();

  // Thread-safe. An empty task is dropped.
  void Post(Task task);
  // Runs, on the calling thread, every task posted before this call began; returns how many ran.
  // With nothing posted it takes no lock.
  std::size_t Drain();
  // Tasks waiting for the next drain.
  std::size_t PendingCount() const;
  // Drops every waiting task without running it (a run or a test that ends).
  void Clear();
  // Called after each Post, on the posting thread, so that a loop waiting for events wakes for
  // the task (none: nullptr). A plain function, safe to call from any thread at any time.
  void SetWake(void (*wake)()) { wake_.store(wake, std::memory_order_release); }
  // Wakes a waiting loop as a Post does, with no task: for work handed to the main thread by
  // other means (a queue of its own that the frame reads).
  void Wake() const {
    if (void (*wake)() = wake_.load(std::memory_order_acquire)) wake();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Task> tasks_;
  // Whether tasks_ holds a task; written with the lock held, read without it by Drain.
  std::atomic<bool> pending_{false};
  std::atomic<void (*)()> wake_{nullptr};
};

// Runs a task and keeps whatever it throws from going further: it is logged as an error,
// "<what> failed: <reason>". Returns false when the task threw. For loops that run callers' code
// (the drain above, an SDK's callback thread).
bool RunCatchingFailures(const std::function<void()>& task, std::string_view what);

}  // namespace engine
