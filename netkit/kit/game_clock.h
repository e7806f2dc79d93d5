#pragma once

namespace netkit {

// The engine's clocks as the kit's timers read them: game time as a 32-bit float, as the frame
// reads it, and real time since start-up.
float GameTimeNow();
double RealtimeSinceStartup();

}  // namespace netkit
