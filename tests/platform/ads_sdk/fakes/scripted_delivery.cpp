/*
 * Runs callbacks at once or queues them for DeliverPending, on the caller's thread or the
 * delivery's own. The mutex guards only the queue and is released before callbacks run, so a
 * callback may call Deliver again without deadlock.
 */
#include "tests/platform/ads_sdk/fakes/scripted_delivery.h"

namespace ads_fakes {

void ScriptedDelivery::Deliver(std::function<void()> callback) {
  if (!callback) return;
  if (timing == Timing::LATER) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(callback));
    return;
  }
  std::vector<std::function<void()>> one;
  one.push_back(std::move(callback));
  Run(std::move(one));
}

std::size_t ScriptedDelivery::DeliverPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  // Counted before the move, which leaves batch with unspecified contents.
  std::size_t n = batch.size();
  Run(std::move(batch));
  return n;
}

std::size_t ScriptedDelivery::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void ScriptedDelivery::Run(std::vector<std::function<void()>> callbacks) {
  if (fromOtherThread) {
    thread_.RunAll(std::move(callbacks));
    return;
  }
  for (auto& c : callbacks) c();
}

}  // namespace ads_fakes
