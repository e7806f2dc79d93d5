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

// The schedule of a loop that rests: frames at the pacer's rate while anything needs them;
// after kQuietFramesBeforeRest frames in a row that showed nothing new with nothing needing a
// frame now, no frame until an event comes or the scene next needs one; and the time since the
// last frame split as SplitFrameTime says.
class FrameSchedule {
 public:
  void Start(double now) {
    pacer_.Start(now);
    last_ = now;
  }
  // Seconds to wait at `now` before the next frame starts (infinity: until an event comes).
  // A wait past the pacer's next frame is a rest.
  double Wait(double now) {
    const double pacerLeft = pacer_.Remaining(now);
    const double left = WaitBeforeFrame(pacerLeft, needAt_ - now, quietFrames_, eventCame_);
    if (left > pacerLeft) rested_ = true;
    return left;
  }
  // An event came (input, the window's own, a task posted): the next frame comes on time.
  void EventCame() { eventCame_ = true; }
  // The next frame starts at `now`: how the time since the last one is split.
  FrameTime FrameStarted(double now, double framesPerSecond, float maxStep);
  // After the frame: whether it showed something new, and the real seconds until the scene
  // next needs a frame (0: now; infinity: never).
  void FrameEnded(bool showed, double needLeft) {
    quietFrames_ = showed || needLeft <= 0 ? 0 : quietFrames_ + 1;
    needAt_ = last_ + needLeft;
  }

 private:
  FramePacer pacer_;
  double last_ = 0;    // when the last frame started
  double needAt_ = 0;  // when the scene next needs a frame
  int quietFrames_ = 0;
  bool eventCame_ = false;
  bool rested_ = false;  // the wait for the coming frame went past the pacer's
};

}  // namespace engine
