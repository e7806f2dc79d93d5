#include "platform/desktop/portable/frame_pacer.h"

namespace engine {

void FramePacer::FrameStarted(double now, double framesPerSecond) {
  const double period = framesPerSecond > 0 ? 1.0 / framesPerSecond : 1.0 / 60;
  // More than a frame late: the schedule starts again from this frame.
  if (now - due_ > period) due_ = now;
  due_ += period;
}

}  // namespace engine
