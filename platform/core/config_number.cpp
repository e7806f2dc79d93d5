/*
 * Check and CheckWhole both pass the value through Usable, which logs a refusal and leaves the
 * caller to return its fallback; CheckWhole then also refuses fractions. Format writes both the
 * refused value and the default for the log line.
 */
#include "platform/core/config_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace engine {
void ConfigNumber::Refuse(std::string_view name, std::string_view what, std::string_view instead) {
  Log::Warning(Log::Escape(name) + ": " + std::string(what) + ", using " + std::string(instead));
}

bool ConfigNumber::Usable(std::string_view name, double value, NumberRange range,
                          std::string_view instead) {
  // The finite test matters for a range with an infinite end, where Contains alone would accept
  // infinity.
  if (std::isfinite(value) && range.Contains(value)) return true;
  Refuse(name, Format(value) + " out of range", instead);
  return false;
}

std::string ConfigNumber::Format(double v) {
  char buf[64];
  std::to_chars_result r;
  // Values that came from a float (the readers' defaults mostly) read best in float's shortest
  // form: 3.2 rather than 3.200000047683716.
  const float f = static_cast<float>(v);
  if (std::isfinite(v) && static_cast<double>(f) == v) {
    r = std::to_chars(buf, buf + sizeof buf, f);
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v);
  }
  return std::string(buf, r.ptr);
}

double ConfigNumber::Check(std::string_view name, double value, NumberRange range,
                           double fallback) {
  return Usable(name, value, range, Format(fallback)) ? value : fallback;
}

int ConfigNumber::CheckWhole(std::string_view name, double value, NumberRange range, int fallback) {
  constexpr NumberRange kInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // Narrowed to what int can hold, so the cast below cannot overflow: with a max of 1e10, 3e9 is
  // refused as out of range.
  const NumberRange whole{std::max(range.min, kInt.min), std::min(range.max, kInt.max)};
  if (!Usable(name, value, whole, Format(fallback))) return fallback;
  // 3.0 passes and gives 3; 3.5 is in range but is refused with a line of its own.
  if (std::trunc(value) == value) return static_cast<int>(value);
  Refuse(name, Format(value) + " not a whole number", Format(fallback));
  return fallback;
}

double ConfigNumber::NotANumber(std::string_view name, double fallback) {
  Refuse(name, "not a number", Format(fallback));
  return fallback;
}

}  // namespace engine
