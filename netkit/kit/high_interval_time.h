#pragma once

namespace netkit {

// An interval whose firings stay on a fixed grid of the period: a late read shortens the next
// period by its lateness. The first read fires.
class HighIntervalTime {
 public:
  explicit HighIntervalTime(float interval) : interval(interval) {}

  float interval;
  float nextTime = 0;

  bool IsNextTime();
};

}  // namespace netkit
