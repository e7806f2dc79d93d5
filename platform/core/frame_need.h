#pragma once
#include <algorithm>
#include <limits>

#include "platform/core/time.h"

namespace engine {

// When a scene next needs a frame of its own accord: now, at a moment of the real clock
// (Time::realtimeSinceStartup), or never until something comes from outside (input, a window
// event, a task posted from another thread). A loop that would otherwise only repeat the same
// picture may wait until then. Times are read against the clock as the current frame left it.
class FrameNeed {
 public:
  static FrameNeed Now() { return FrameNeed(-kInfinity); }
  static FrameNeed Never() { return FrameNeed(kInfinity); }
  static FrameNeed AtRealTime(double t) { return FrameNeed(t); }
  // At a moment of game time (Time::time): never while the game's clock stands still.
  static FrameNeed AtGameTime(double t) {
    const double left = t - Time::time();
    if (left <= 0) return Now();
    const float scale = Time::timeScale();
    return scale > 0 ? FrameNeed(Time::realtimeSinceStartup() + left / scale) : Never();
  }
  // At a moment of the unscaled clock (Time::unscaledTime), which runs with real time.
  static FrameNeed AtUnscaledTime(double t) {
    return FrameNeed(Time::realtimeSinceStartup() + (t - Time::unscaledTime()));
  }

  // Real seconds from the clock as it stands until the frame is needed: 0 when it is needed now,
  // infinity when never.
  double SecondsLeft() const {
    if (at_ == kInfinity) return kInfinity;
    return std::max(0.0, at_ - Time::realtimeSinceStartup());
  }
  bool now() const { return SecondsLeft() == 0; }
  bool never() const { return at_ == kInfinity; }

  // The sooner of the two.
  FrameNeed Earliest(FrameNeed other) const { return FrameNeed(std::min(at_, other.at_)); }

 private:
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  explicit FrameNeed(double at) : at_(at) {}
  double at_;
};

}  // namespace engine
