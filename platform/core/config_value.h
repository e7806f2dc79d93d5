#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/config_number.h"
#include "platform/core/math.h"

namespace engine {

// A value of a JSON configuration file together with its place in the file, for readers that
// check what they read. Numbers go through ConfigNumber with the range the reader gives; lists
// of numbers (points, sizes, colours, tables) check each entry the same way. A member or entry
// that is not there reads as absent, and an absent value gives the reader's default without a
// line; a value of the wrong shape (a list too short, a text where a number belongs) is logged
// with its name and gives the default.
//
// Names in the log lines are the file and the path: "config/window.json border.size[1]".
// The view refers into the parsed document, which must outlive it.
class ConfigValue {
 public:
  // The root of a file; `file` names it in the log lines ("config/window.json").
  ConfigValue(const nlohmann::json& root, std::string file);
  // An absent value: every read gives the default.
  ConfigValue();

  // A member of an object (absent when this is no object or has no such member).
  ConfigValue operator[](std::string_view key) const;
  // An entry of a list (absent when this is no list or is shorter).
  ConfigValue operator[](std::size_t index) const;

  const nlohmann::json& json() const { return *value_; }
  bool absent() const { return value_->is_null(); }
  // The entries of a list; 0 for anything else.
  std::size_t size() const { return value_->is_array() ? value_->size() : 0; }
  // "<file> <path>", or the file alone for the root.
  std::string name() const;

  float Float(NumberRange range, float fallback) const;
  int Int(NumberRange range, int fallback) const;
  // A list of two numbers (more are ignored), each in range.
  Vector2 Vec2(NumberRange range, Vector2 fallback) const;
  // A list of three numbers, or of two with z = 0, each in range.
  Vector3 Vec3(NumberRange range, Vector3 fallback) const;
  // Three or four components in 0..1; alpha is 1 when left out.
  Color ColorValue(Color fallback) const;
  // A list of at least `count` numbers, each in range; an entry refused takes the entry of
  // `fallback` at its place (0 past its end). A list too short gives `fallback` whole.
  std::vector<float> Floats(std::size_t count, NumberRange range,
                            const std::vector<float>& fallback) const;

 private:
  ConfigValue(const nlohmann::json* value, std::string file, std::string path)
      : value_(value), file_(std::move(file)), path_(std::move(path)) {}
  // Entry i of a list of at least `count` numbers in range, read with fallbacks[i]; false
  // (logged, fallbacks kept) when the list is too short or not a list.
  bool ReadList(std::size_t count, NumberRange range, std::vector<float>& values) const;

  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace engine
