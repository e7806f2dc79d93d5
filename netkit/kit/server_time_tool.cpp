/*
 * Computes the current time from a stored base plus the engine time elapsed since that base was
 * stored. Each base is written together with its own reference point, and a reading is only right
 * while the two belong together. Later changes to the device clock do not move the result.
 */
#include "netkit/kit/server_time_tool.h"

#include <cmath>
#include <limits>

#include "netkit/kit/game_clock.h"

namespace netkit {
namespace {
// The engine's real time, read as a 32-bit float and widened, as the clock's reference points are.
double RealNow() { return static_cast<double>(static_cast<float>(RealtimeSinceStartup())); }
}  // namespace

// Works from the floor, so negatives follow the same rule: 2.5 gives 2, 3.5 gives 4, and −2.5 has
// the odd floor −3 and gives −2.
double RoundHalfEven(double value) {
  const double f = std::floor(value);
  const double diff = value - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

double ServerTimeTool::realDeltaTimeSinceStartup() { return RealNow() - realtimeSinceStartup; }

double ServerTimeTool::ServerTimeSpanSeconds() {
  return serverTimeSpanSeconds + realDeltaTimeSinceStartup();
}

std::int32_t ServerTimeTool::ServerTimeSpanSecondsInt32() {
  const double r = RoundHalfEven(ServerTimeSpanSeconds());
  // The negated test also catches NaN, which becomes 0. Both limits are checked before the cast,
  // because casting an out-of-range double is undefined.
  if (!(r < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
    return std::isnan(r) ? 0 : std::numeric_limits<std::int32_t>::max();
  if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

void ServerTimeTool::Set(double stss) {
  // Zero, negative and NaN values fail the first test and leave the clock running as it was.
  if (stss > 0 && stss != serverTimeSpanSeconds) {
    serverTimeSpanSeconds = stss;
    realtimeSinceStartup = RealNow();
  }
}

void ServerTimeTool::SetLogin(double stss) {
  serverLoginTimeSpanSeconds = stss;
  realtimeLoginSinceStartup = RealNow();
}

double ServerTimeTool::ServerLoginTimeSpanSeconds() {
  return serverLoginTimeSpanSeconds + (RealNow() - realtimeLoginSinceStartup);
}

std::tm ServerTimeTool::TimeSpanToDateTime(long long seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

std::tm ServerTimeTool::ServerTimeToLocalDateTime() {
  // Floored, not rounded: at 10.9 this shows second 10, while the int32 reading gives 11.
  return TimeSpanToDateTime(static_cast<long long>(std::floor(ServerTimeSpanSeconds())));
}

void ServerTimeTool::Reset() {
  serverTimeSpanSeconds = realtimeSinceStartup = 0;
  serverLoginTimeSpanSeconds = realtimeLoginSinceStartup = 0;
}

}  // namespace netkit
