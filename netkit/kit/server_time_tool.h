#pragma once
#include <cstdint>
#include <ctime>

namespace netkit {

// The kit's clock in Unix seconds: a base value plus the engine's real time elapsed since the
// base was set. The settings object sets it once, from the device clock, when it is created.
class ServerTimeTool {
 public:
  static inline double serverTimeSpanSeconds = 0;
  static inline double realtimeSinceStartup = 0;
  static inline double serverLoginTimeSpanSeconds = 0;
  static inline double realtimeLoginSinceStartup = 0;

  // Real seconds since the base was set.
  static double realDeltaTimeSinceStartup();
  // The clock in Unix seconds with fractions (before the first Set: real time since start-up).
  static double ServerTimeSpanSeconds();
  // The clock in whole Unix seconds, halves to the even neighbour. Past the int32 range (in
  // 2038) it saturates at the int32 limit.
  static std::int32_t ServerTimeSpanSecondsInt32();
  // Sets the base when `stss` is above 0 and differs from the current base; setting the same
  // base again keeps the earlier reference point.
  static void Set(double stss);

  // The second pair, which nothing reads: set unconditionally.
  static void SetLogin(double stss);
  static double ServerLoginTimeSpanSeconds();

  // The local date and time of a Unix second count, and of the clock.
  static std::tm TimeSpanToDateTime(long long seconds);
  static std::tm ServerTimeToLocalDateTime();

  // Back to the state at start-up (for tests).
  static void Reset();
};

// `value` rounded to the nearest integer, halves to the even neighbour.
double RoundHalfEven(double value);

}  // namespace netkit
