/*
 * Fires when game time has passed the due time, then waits a full interval from that read.
 */
#include "netkit/kit/interval_time.h"

#include "netkit/kit/game_clock.h"

namespace netkit {

IntervalTime::IntervalTime(float _interval)
    : interval(_interval), nextTime(GameTimeNow() + _interval) {}

IntervalTime::IntervalTime(float start_interval, float _interval)
    : interval(_interval), nextTime(GameTimeNow() + start_interval) {}

bool IntervalTime::IsNextTime() {
  const float now = GameTimeNow();
  if (now > nextTime) {
    // Counted from now: with interval 2 and nextTime 10, a read at 13 gives 15, and the period
    // that ended at 12 is dropped.
    nextTime = now + interval;
    return true;
  }
  return false;
}

}  // namespace netkit
