#include "platform/ads_sdk/callback_thread.h"

#include "platform/core/main_thread_queue.h"

namespace engine::ads {

CallbackThread::CallbackThread() : thread_([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void CallbackThread::RunAll(std::vector<Callback> callbacks) {
  if (callbacks.empty()) return;
  if (std::this_thread::get_id() == thread_.get_id()) {
    for (Callback& c : callbacks) RunCatchingFailures(c, "an advertising callback");
    return;
  }
  std::unique_lock lock(mutex_);
  // One batch at a time: a second caller waits for the first batch to finish.
  done_.wait(lock, [this] { return !busy_; });
  batch_ = std::move(callbacks);
  busy_ = true;
  const unsigned long long ticket = ++submitted_;
  wake_.notify_all();
  done_.wait(lock, [this, ticket] { return finished_ >= ticket; });
}

void CallbackThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || busy_; });
    if (busy_) {
      std::vector<Callback> batch = std::move(batch_);
      batch_.clear();
      lock.unlock();
      for (Callback& c : batch) RunCatchingFailures(c, "an advertising callback");
      batch.clear();  // captures go on this thread, before the caller goes on
      lock.lock();
      busy_ = false;
      ++finished_;
      done_.notify_all();
      continue;
    }
    if (stop_) return;
  }
}

}  // namespace engine::ads
