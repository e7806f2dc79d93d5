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

// The real seconds since a loop's last frame, split between the clock alone (Time::Pass) and
// the next frame's step.
struct FrameTime {
  double passed = 0;
  float step = 0;
};

// A loop that kept its frames going steps by the time since its last frame, at most maxStep
// (a stall loses the rest). A loop that rested (it waited past its next frame because nothing
// needed one) hands the game the time it waited, as the frames it stands for would have, then
// steps by one frame's period (never more than the time since the last frame, nor maxStep),
// so that what starts to move in that frame moves as it would in any other.
FrameTime SplitFrameTime(double sinceLast, bool rested, double framesPerSecond, float maxStep);

// The frames in a row that must show nothing new, with nothing needing a frame now, before a
// loop rests: a component that reacts in its frame call to a change made after it in the frame
// before gets its frame.
constexpr int kQuietFramesBeforeRest = 2;

// Seconds a loop may wait for an event before it starts its next frame: until the pacer's
// next frame while it keeps its frames going (pacerLeft); resting (after enough quiet frames
// and no event since), until the scene next needs a frame, never sooner than the pacer allows
// (needLeft: infinity means no time-out at all).
inline double WaitBeforeFrame(double pacerLeft, double needLeft, int quietFrames, bool eventCame) {
  if (eventCame || quietFrames < kQuietFramesBeforeRest) return pacerLeft;
  return needLeft > pacerLeft ? needLeft : pacerLeft;
}

}  // namespace engine
