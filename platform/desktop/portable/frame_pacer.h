#pragma once

namespace engine {

// Paces a loop to a number of frames a second, on a clock in seconds that the loop reads: each
// frame is due one period after the one before, wherever the wait for it ended, so that waits
// rounded to whole milliseconds do not add up (over any stretch, that many frames a second
// start, not one more); a loop that fell more than a frame behind (a stall) goes on from where
// it is instead of hurrying to catch up.
class FramePacer {
 public:
  // The first frame is due at `now`.
  void Start(double now) { due_ = now; }
  // Seconds left until the next frame is due (0 once it is due).
  double Remaining(double now) const { return now < due_ ? due_ - now : 0; }
  // A frame starts at `now` (at or after it was due); the next is due a period later.
  void FrameStarted(double now, double framesPerSecond);
  double due() const { return due_; }

 private:
  double due_ = 0;
};

}  // namespace engine
