/*
 * Fires once game time reaches the due time and takes the lateness off the next period.
 */
#include "netkit/kit/high_interval_time.h"

#include "netkit/kit/game_clock.h"

namespace netkit {

bool HighIntervalTime::IsNextTime() {
  const float now = GameTimeNow();
  const float d = now - nextTime;
  if (d >= 0) {
    // With interval 1 and nextTime 10, a read at 10.25 sets nextTime to 11, not 11.25.
    nextTime = now + interval - d;
    return true;
  }
  return false;
}

}  // namespace netkit
