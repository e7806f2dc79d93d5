/*
 * Draws a random due time between two bounds and tells when game time has passed it, with or
 * without drawing the next.
 */
#include "netkit/kit/interval_random_time.h"

#include "netkit/kit/game_clock.h"
#include "platform/core/random.h"

namespace netkit {

void IntervalRandomTime::RandomNextTime() {
  nextTime = GameTimeNow() + engine::Random::Range(x(), y());
}

bool IntervalRandomTime::IsAutoNextTime() {
  // nextTime starts at 0, so without an earlier draw the first read after time 0 fires at once.
  if (nextTime < GameTimeNow()) {
    RandomNextTime();
    return true;
  }
  return false;
}

bool IntervalRandomTime::IsNextTime() const { return nextTime < GameTimeNow(); }

}  // namespace netkit
