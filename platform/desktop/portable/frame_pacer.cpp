/*
 * Keeps the due time of the next frame and splits the time since the last one into a passed part
 * and a step.
 */
#include "platform/desktop/portable/frame_pacer.h"

namespace engine {

void FramePacer::FrameStarted(double now, double framesPerSecond) {
  const double period = framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / 60;
  // More than a frame late: the schedule starts again from this frame.
  if (now - due_ > period) due_ = now;
  // Counted from the due time, not from now: due at 1.000 with a period of 0.020 and started at
  // 1.003, the next is due at 1.020.
  due_ += period;
}

FrameTime SplitFrameTime(double sinceLast, bool rested, double framesPerSecond, float maxStep) {
  if (!(sinceLast > 0)) return {};
  if (!rested) return {0, static_cast<float>(sinceLast < maxStep ? sinceLast : maxStep)};
  const double period = framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / 60;
  double step = period < sinceLast ? period : sinceLast;
  if (step > maxStep) step = maxStep;
  const float stepped = static_cast<float>(step);
  // After a rest of 2 s at 50 frames a second with maxStep 0.1, this gives 1.98 passed and a step
  // of 0.02.
  return {sinceLast - stepped, stepped};
}

FrameTime FrameSchedule::FrameStarted(double now, double framesPerSecond, float maxStep) {
  pacer_.FrameStarted(now, framesPerSecond);
  // Needs last_ and rested_ as the wait left them, so both are reset only afterwards.
  const FrameTime time = SplitFrameTime(now - last_, rested_, framesPerSecond, maxStep);
  last_ = now;
  rested_ = false;
  eventCame_ = false;
  return time;
}

}  // namespace engine
