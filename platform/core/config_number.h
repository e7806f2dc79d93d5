#pragma once
#include <string>
#include <string_view>

namespace engine {

// The numbers a configuration value may take, both ends included. NaN is in no range.
struct NumberRange {
  double min;
  double max;
  bool Contains(double v) const { return v >= min && v <= max; }
};

// Numbers read from configuration files, checked where they are read: a finite value inside its
// range is used as it is; anything else is logged as one warning line with the value's name and
// the value used instead, which is the reader's default:
//   "<name>: <value> out of range, using <default>"
//   "<name>: <value> not a whole number, using <default>"
//   "<name>: not a number, using <default>"
// A value that is absent (a JSON null, or a member that is not there) gives the default without
// a line: configuration may leave out what it does not change.
//
// `name` says where the value is, for the person who edits the file, for example
// "config/window.json scale" or "config/window.json border.size[1]". Ranges must lie
// inside the type read (float or 32-bit int), so a checked value always fits it.
class ConfigNumber {
 public:
  // `value` as read, NaN and infinities included.
  static double Check(std::string_view name, double value, NumberRange range, double fallback);
  // The same for a whole number: a value with a fraction is refused.
  static int CheckWhole(std::string_view name, double value, NumberRange range, int fallback);

  // From a JSON value (nlohmann::json or nlohmann::ordered_json; null when absent).
  template <class Json>
  static double Read(const Json& value, std::string_view name, NumberRange range, double fallback) {
    if (value.is_null()) return fallback;
    if (!value.is_number()) return NotANumber(name, fallback);
    return Check(name, value.template get<double>(), range, fallback);
  }
  template <class Json>
  static float ReadFloat(const Json& value, std::string_view name, NumberRange range,
                         float fallback) {
    return static_cast<float>(Read(value, name, range, fallback));
  }
  template <class Json>
  static int ReadInt(const Json& value, std::string_view name, NumberRange range, int fallback) {
    if (value.is_null()) return fallback;
    if (!value.is_number()) return static_cast<int>(NotANumber(name, fallback));
    return CheckWhole(name, value.template get<double>(), range, fallback);
  }

  // The check alone, for a value whose default is more than one number (a whole curve, say):
  // true when `value` is a finite number in range; otherwise the line names `instead` in place
  // of a default ("<name>: <value> out of range, using the default curve") and it is false. The
  // value must be there: a null is not a number.
  template <class Json>
  static bool Usable(const Json& value, std::string_view name, NumberRange range,
                     std::string_view instead) {
    if (!value.is_number()) {
      Refuse(name, "not a number", instead);
      return false;
    }
    return Usable(name, value.template get<double>(), range, instead);
  }

  // A number as the log lines write it: the shortest text that reads back as the same double.
  static std::string Format(double v);

 private:
  static bool Usable(std::string_view name, double value, NumberRange range,
                     std::string_view instead);
  static void Refuse(std::string_view name, std::string_view what, std::string_view instead);
  static double NotANumber(std::string_view name, double fallback);
};

}  // namespace engine
