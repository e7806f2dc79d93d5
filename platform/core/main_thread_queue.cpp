#include "platform/core/main_thread_queue.h"

#include <exception>
#include <string>

#include "platform/core/log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::Main() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(Task task) {
  if (!task) return;
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    pending_.store(true, std::memory_order_release);
  }
  Wake();
}

std::size_t MainThreadQueue::Drain() {
  // A task posted while this looks waits for the next drain, as one posted during the drain.
  if (!pending_.load(std::memory_order_acquire)) return 0;
  std::vector<Task> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(tasks_);
    pending_.store(false, std::memory_order_relaxed);
  }
  // The lock is not held while tasks run: they may post (for the next drain).
  for (Task& task : batch) RunCatchingFailures(task, "a main-thread task");
  return batch.size();
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

void MainThreadQueue::Clear() {
  std::vector<Task> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(tasks_);
    pending_.store(false, std::memory_order_relaxed);
  }
  // Destroyed outside the lock: a task's captures may post while they go.
}

bool RunCatchingFailures(const std::function<void()>& task, std::string_view what) {
  try {
    task();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " failed");
  }
  return false;
}

}  // namespace engine
