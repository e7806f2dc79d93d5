#pragma once

namespace netkit {

// A repeating interval on game time (the engine's scaled time, as read for the frame). Reading
// IsNextTime fires at most once per read and never catches up on missed periods.
class IntervalTime {
 public:
  explicit IntervalTime(float _interval);
  // The first firing comes `start_interval` after now, later ones every `_interval`.
  IntervalTime(float start_interval, float _interval);

  float interval;
  float nextTime;

  // True when game time is strictly past nextTime; then the next period starts from now.
  bool IsNextTime();
  // Makes the next read fire.
  void ForceNextTime() { nextTime = 0; }
};

}  // namespace netkit
