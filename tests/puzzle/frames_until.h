#pragma once
#include <functional>

#include "platform/core/time.h"

namespace puzzle_test {

// Runs `frame` until `done` holds (true) or `seconds` of game time have passed (false).
inline bool FramesUntil(const std::function<void()>& frame, const std::function<bool()>& done,
                        float seconds) {
  const double until = engine::Time::time() + seconds;
  while (!done()) {
    if (engine::Time::time() > until) return false;
    frame();
  }
  return true;
}

}  // namespace puzzle_test
