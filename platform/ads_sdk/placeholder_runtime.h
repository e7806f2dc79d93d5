#pragma once
#include <atomic>
#include <functional>
#include <limits>
#include <vector>

#include "platform/ads_sdk/callback_thread.h"
#include "platform/ads_sdk/placeholder_records.h"
#include "platform/core/frame_need.h"

namespace engine::ads {

class PlaceholderStage;

// The clockwork of one placeholder network: answers due after a delay, the full-screen
// placeholder it has in front, and its own callback thread. It runs on the engine's unscaled
// clock (Time::unscaledTime: real time in the window, virtual time headless and in tests) and
// moves only when its network is pumped, once a frame on the main thread.
class PlaceholderRuntime {
 public:
  using Action = std::function<void()>;
  using PresentationEnd = std::function<void(bool completed)>;

  explicit PlaceholderRuntime(PlaceholderStage& stage);
  // Closes what this network has in front (without calling its end) and its banner.
  ~PlaceholderRuntime();
  PlaceholderRuntime(const PlaceholderRuntime&) = delete;
  PlaceholderRuntime& operator=(const PlaceholderRuntime&) = delete;

  // At the first Pump at least delaySeconds from now (0: the next Pump), onMain runs on the main
  // thread (state that the game may read, the stage), then deliver runs on the network's
  // thread (the listeners). Answers due in one Pump keep the order in which they were asked
  // for. Either may be empty. Thread-safe (a listener may ask the network for more).
  void Schedule(double delaySeconds, Action onMain, Action deliver);

  // Puts a full-screen placeholder in front. Every Pump then updates its progress; when its
  // duration has run it closes itself and onEnd(true) runs, and when the player closes it first
  // onEnd(false) runs, both on the main thread. False when another placeholder is in front.
  bool Present(const FullScreenPlaceholder& placeholder, PresentationEnd onEnd);
  bool presenting() const { return presentation_.token != 0; }
  // Takes the placeholder away without calling its end (its ad was destroyed).
  void Dismiss();

  // The banner strip: ShowBanner returns the token that hides it again.
  int ShowBanner(const BannerPlaceholder& banner);
  void HideBanner(int token);

  // Once a frame, on the main thread: moves the placeholder in front, then runs what is due.
  void Pump();
  // When a Pump next has something to do: now while a placeholder is in front (its progress
  // moves), else when the earliest answer is due.
  FrameNeed NextFrameNeed() const;

  PlaceholderStage& stage() { return stage_; }
  static double Now();

 private:
  struct Pending {
    double due;
    Action onMain;
    Action deliver;
  };
  struct Presentation {
    int token = 0;
    double start = 0;
    double duration = 0;
    PresentationEnd onEnd;
  };
  void EndPresentation(bool completed);

  PlaceholderStage& stage_;
  std::mutex mutex_;  // guards pending_
  std::vector<Pending> pending_;
  // The earliest due time in pending_ (infinity while it is empty), written under mutex_: a Pump
  // before it has nothing to take and leaves the mutex alone.
  std::atomic<double> nextDue_{std::numeric_limits<double>::infinity()};
  Presentation presentation_;
  int lastBannerToken_ = 0;
  CallbackThread thread_;
};

}  // namespace engine::ads
