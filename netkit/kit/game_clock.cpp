/*
 * Reads the engine's clocks for the kit's timers, narrowing game time to a float.
 */
#include "netkit/kit/game_clock.h"

#include "platform/core/time.h"

namespace netkit {

float GameTimeNow() { return static_cast<float>(engine::Time::time()); }
double RealtimeSinceStartup() { return engine::Time::realtimeSinceStartup(); }

}  // namespace netkit
