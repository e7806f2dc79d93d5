/*
 * Checks and converts JSON values for the record mapper, and parses and writes JSON text. Each
 * Read overload accepts only matching JSON types and throws MappingError otherwise, leaving the
 * target untouched. Parse measures the nesting before the library sees the text, and Failed logs
 * the reason for a failed mapping.
 */
#include "netkit/util/json_helper.h"

#include <limits>

#include "netkit/util/debug_log.h"
#include "platform/core/log.h"

namespace netkit {
namespace json {
namespace {

const char* TypeName(const Json& v) { return v.type_name(); }

[[noreturn]] void Mismatch(const char* expected, const Json& v) {
  throw MappingError(std::string("expected ") + expected + ", got " + TypeName(v));
}

template <class Int>
Int ReadInteger(const Json& v, const char* name) {
  constexpr auto lo = std::numeric_limits<Int>::min();
  constexpr auto hi = std::numeric_limits<Int>::max();
  // Must come before the signed test, which is also true for unsigned values: a number above the
  // int64 maximum would wrap there instead of being refused.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) throw MappingError(std::string(name) + " out of range");
    return static_cast<Int>(u);
  }
  if (v.is_number_integer()) {
    const auto s = v.get<std::int64_t>();
    if (s < lo || s > hi) throw MappingError(std::string(name) + " out of range");
    return static_cast<Int>(s);
  }
  // Whole numbers written as decimals count: 3.0 and 1e3 are read as 3 and 1000, while 3.5 throws.
  // The negated range test also refuses NaN.
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The bounds are exact in double for int32; for int64 the upper one is 2^63, excluded.
    if (!(d >= static_cast<double>(lo) && d < -static_cast<double>(lo)) || std::trunc(d) != d)
      throw MappingError(std::string("expected ") + name + ", got a number that is not one");
    return static_cast<Int>(d);
  }
  Mismatch(name, v);
}

}  // namespace

void Read(const Json& v, std::int32_t& out) { out = ReadInteger<std::int32_t>(v, "int32"); }
void Read(const Json& v, std::int64_t& out) { out = ReadInteger<std::int64_t>(v, "int64"); }

void Read(const Json& v, double& out) {
  // Integers are accepted too; beyond 2^53 they may lose their last digits.
  if (!v.is_number()) Mismatch("a number", v);
  out = v.get<double>();
}

void Read(const Json& v, float& out) {
  if (!v.is_number()) Mismatch("a number", v);
  const double d = v.get<double>();
  // Tested before the cast, because converting a double outside float's range is undefined.
  if (std::fabs(d) > std::numeric_limits<float>::max()) throw MappingError("float out of range");
  out = static_cast<float>(d);
}

void Read(const Json& v, bool& out) {
  // Neither 0 and 1 nor the text "true" is converted.
  if (!v.is_boolean()) Mismatch("a boolean", v);
  out = v.get<bool>();
}

void Read(const Json& v, std::string& out) {
  if (!v.is_string()) Mismatch("a string", v);
  out = v.get_ref<const std::string&>();
}

// Takes a value of any type, null included.
void Read(const Json& v, Json& out) { out = v; }

void RequireObject(const Json& v) {
  if (!v.is_object()) Mismatch("an object", v);
}

}  // namespace json

namespace {

// The deepest nesting of arrays and objects in `text`, counting only brackets outside strings.
bool TooDeep(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and expose its brackets to the count.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{') {
      // Depth equal to the limit passes: with limit 1, "[1]" is accepted and "[[1]]" is not.
      // Brackets are not paired by kind; that is left to the parser.
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

Json JsonHelper::Parse(std::string_view text) {
  if (TooDeep(text, kMaxDepth))
    throw json::MappingError("JSON nesting deeper than " + std::to_string(kMaxDepth));
  // Malformed or empty text makes the library throw its own parse_error, whereas excess depth
  // throws MappingError.
  return Json::parse(text.begin(), text.end());
}

std::string JsonHelper::Dump(const Json& value) {
  // -1 selects compact output on one line. The replace handler writes U+FFFD for ill-formed UTF-8,
  // where the default would throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void JsonHelper::Failed(const std::string& why) {
  // Escaped first, since a parser message can quote parts of the input.
  DebugLog::LogError("JsonHelper.ToObject fail " + engine::Log::Escape(why));
}

}  // namespace netkit
