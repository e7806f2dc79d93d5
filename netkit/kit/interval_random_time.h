#pragma once
#include <utility>

namespace netkit {

// An interval of a random length from x to y seconds of game time, drawn anew for each period.
class IntervalRandomTime {
 public:
  IntervalRandomTime(float x, float y) : time(x, y) {}

  std::pair<float, float> time;
  float nextTime = 0;

  float x() const { return time.first; }
  float y() const { return time.second; }

  // nextTime = now + a random length from x to y.
  void RandomNextTime();
  // True when nextTime has passed; then a new period is drawn.
  bool IsAutoNextTime();
  // True when nextTime has passed; changes nothing.
  bool IsNextTime() const;
};

}  // namespace netkit
