#include "platform/ads_sdk/placeholder_runtime.h"

#include <algorithm>

#include "platform/ads_sdk/placeholder_stage.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/time.h"

namespace engine::ads {
namespace {
// A clock summed from frame times lands a hair short of a whole delay.
constexpr double kTolerance = 1e-6;
}  // namespace

PlaceholderRuntime::PlaceholderRuntime(PlaceholderStage& stage) : stage_(stage) {}

PlaceholderRuntime::~PlaceholderRuntime() {
  Dismiss();
  // The token is still 0 if no banner was shown here, and the stage numbers from 1, so another
  // network's banner stays up.
  stage_.HideBanner(lastBannerToken_);
}

double PlaceholderRuntime::Now() { return Time::unscaledTime(); }

void PlaceholderRuntime::Schedule(double delaySeconds, Action onMain, Action deliver) {
  const double due = Now() + std::max(0.0, delaySeconds);
  std::lock_guard lock(mutex_);
  pending_.push_back({due, std::move(onMain), std::move(deliver)});
  if (due < nextDue_.load(std::memory_order_relaxed)) nextDue_.store(due);
  // Asked for from another thread, the answer may fall due before the main loop would wake.
  MainThreadQueue::Main().Wake();
}

FrameNeed PlaceholderRuntime::NextFrameNeed() const {
  if (presenting()) return FrameNeed::Now();
  return FrameNeed::AtUnscaledTime(nextDue_.load() - kTolerance);
}

bool PlaceholderRuntime::Present(const FullScreenPlaceholder& placeholder, PresentationEnd onEnd) {
  if (presenting()) return false;
  int token = stage_.OpenFullScreen(placeholder, [this] { EndPresentation(false); });
  if (token == 0) return false;
  presentation_ = {token, Now(), placeholder.duration, std::move(onEnd)};
  return true;
}

void PlaceholderRuntime::EndPresentation(bool completed) {
  if (!presenting()) return;
  // The record is moved out and cleared before the handler runs, so onEnd already finds
  // presenting() false and may call Present again.
  Presentation ended = std::move(presentation_);
  presentation_ = {};
  stage_.CloseFullScreen(ended.token);
  if (ended.onEnd) ended.onEnd(completed);
}

void PlaceholderRuntime::Dismiss() {
  if (!presenting()) return;
  stage_.CloseFullScreen(presentation_.token);
  presentation_ = {};
}

int PlaceholderRuntime::ShowBanner(const BannerPlaceholder& banner) {
  lastBannerToken_ = stage_.ShowBanner(banner);
  return lastBannerToken_;
}

void PlaceholderRuntime::HideBanner(int token) { stage_.HideBanner(token); }

void PlaceholderRuntime::Pump() {
  const double now = Now();
  if (presenting()) {
    double elapsed = now - presentation_.start;
    if (elapsed + kTolerance >= presentation_.duration) {
      EndPresentation(true);
    } else {
      stage_.UpdateFullScreen(presentation_.token, elapsed);
    }
  }
  // Nothing is due before the earliest answer asked for (an answer asked for meanwhile on
  // another thread is taken by the next Pump, as it would be had it come after the lock).
  if (now + kTolerance < nextDue_.load()) return;
  std::vector<Pending> due;
  {
    std::lock_guard lock(mutex_);
    // stable: equal due times keep the order they were asked for in
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) {
      return p.due <= now + kTolerance;
    });
    due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(split));
    pending_.erase(pending_.begin(), split);
    double next = std::numeric_limits<double>::infinity();
    for (const Pending& p : pending_) next = std::min(next, p.due);
    nextDue_.store(next);
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
  std::vector<CallbackThread::Callback> deliveries;
  for (Pending& p : due) {
    if (p.onMain) p.onMain();
    if (p.deliver) deliveries.push_back(std::move(p.deliver));
  }
  thread_.RunAll(std::move(deliveries));
}

}  // namespace engine::ads
