#include "platform/core/config_number.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace engine {
namespace {

void Refused(std::string_view name, std::string_view what, double fallback) {
  Log::Warning(Log::Escape(name) + ": " + std::string(what) + ", using " +
               ConfigNumber::Format(fallback));
}

}  // namespace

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
  if (std::isfinite(value) && range.Contains(value)) return value;
  Refused(name, Format(value) + " out of range", fallback);
  return fallback;
}

int ConfigNumber::CheckWhole(std::string_view name, double value, NumberRange range,
                             int fallback) {
  constexpr NumberRange kInt{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  if (std::isfinite(value) && range.Contains(value) && kInt.Contains(value)) {
    if (std::trunc(value) == value) return static_cast<int>(value);
    Refused(name, Format(value) + " not a whole number", fallback);
    return fallback;
  }
  Refused(name, Format(value) + " out of range", fallback);
  return fallback;
}

double ConfigNumber::NotANumber(std::string_view name, double fallback) {
  Refused(name, "not a number", fallback);
  return fallback;
}

}  // namespace engine
