#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads_sdk/callback_thread.h"

namespace ads_fakes {

// How a scripted network delivers its answers and events:
// - timing AT_ONCE: inside the call that causes it (a Load answers before Load returns);
// - timing LATER: kept until DeliverPending, which a test calls between frames or from a frame
//   hook (scene.AddFrameHook([&] { net.delivery.DeliverPending(); })) for "in a later frame";
// - fromOtherThread: either of the above runs on the delivery's own thread (the caller waits
//   for it), as a real SDK's callbacks do.
class ScriptedDelivery {
 public:
  enum class Timing { AT_ONCE, LATER };

  Timing timing = Timing::AT_ONCE;
  bool fromOtherThread = false;

  void Deliver(std::function<void()> callback);
  // Raises an ad's event unless the ad is destroyed by the time it runs. The ad (holding the
  // handler and the flag) outlives the delivery: the scripted networks keep every ad.
  template <class Handler, class... Args>
  void Raise(const Handler& handler, const bool& destroyed, Args... args) {
    Deliver([&handler, &destroyed, args...] {
      if (!destroyed && handler) handler(args...);
    });
  }

  // Delivers what LATER kept, in order; what those deliveries cause waits for the next call.
  // Returns how many ran.
  std::size_t DeliverPending();
  std::size_t pendingCount() const;
  // The thread that fromOtherThread deliveries run on.
  std::thread::id otherThread() const { return thread_.id(); }

 private:
  void Run(std::vector<std::function<void()>> callbacks);

  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  engine::ads::CallbackThread thread_;
};

}  // namespace ads_fakes
