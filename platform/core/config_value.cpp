/*
 * Walks a parsed document by key and index, each step giving a new view that carries the file name
 * and the path so far. A missing member leads to a shared null, so chained lookups need no checks
 * and end in the default. List readers fill a vector with defaults and let ReadList overwrite it,
 * each entry checked like a single value.
 */
#include "platform/core/config_value.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {
namespace {

// Static, so a view of an absent value can hold a pointer that stays valid.
const nlohmann::json& None() {
  static const nlohmann::json none;
  return none;
}

std::string FormatList(const std::vector<float>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ", ";
    out += ConfigNumber::Format(values[i]);
  }
  return out + "]";
}

constexpr NumberRange kUnit{0, 1};

}  // namespace

ConfigValue::ConfigValue(const nlohmann::json& root, std::string file)
    : value_(&root), file_(std::move(file)) {}

ConfigValue::ConfigValue() : value_(&None()) {}

ConfigValue ConfigValue::operator[](std::string_view key) const {
  const nlohmann::json* member = &None();
  if (value_->is_object()) {
    auto it = value_->find(key);
    if (it != value_->end()) member = &*it;
  }
  // The path grows even when the member is missing; a root member gets no leading dot.
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  return ConfigValue(member, file_, std::move(path));
}

ConfigValue ConfigValue::operator[](std::size_t index) const {
  const nlohmann::json* entry = &None();
  if (value_->is_array() && index < value_->size()) entry = &(*value_)[index];
  return ConfigValue(entry, file_, path_ + "[" + std::to_string(index) + "]");
}

std::string ConfigValue::name() const { return path_.empty() ? file_ : file_ + " " + path_; }

float ConfigValue::Float(NumberRange range, float fallback) const {
  return ConfigNumber::ReadFloat(*value_, name(), range, fallback);
}

int ConfigValue::Int(NumberRange range, int fallback) const {
  return ConfigNumber::ReadInt(*value_, name(), range, fallback);
}

bool ConfigValue::ReadList(std::size_t count, NumberRange range, std::vector<float>& values) const {
  // A null also fails here and would be logged, so callers test absent() first.
  if (!value_->is_array() || value_->size() < count) {
    Log::Warning(Log::Escape(name()) + ": not a list of " + std::to_string(count) +
                 " numbers, using " + FormatList(values));
    return false;
  }
  if (values.size() < value_->size()) values.resize(value_->size(), 0.0f);
  // values[i] is both default and result, so a refused or null entry keeps what it held; entries
  // beyond the defaults start at 0.
  for (std::size_t i = 0; i < value_->size(); ++i) values[i] = (*this)[i].Float(range, values[i]);
  return true;
}

Vector2 ConfigValue::Vec2(NumberRange range, Vector2 fallback) const {
  if (absent()) return fallback;
  std::vector<float> v{fallback.x, fallback.y};
  // The result can be ignored, since v still holds the fallback when the list is refused.
  ReadList(2, range, v);
  return {v[0], v[1]};
}

Vector3 ConfigValue::Vec3(NumberRange range, Vector3 fallback) const {
  if (absent()) return fallback;
  // Two numbers are a point on the plane z = 0.
  std::vector<float> v{fallback.x, fallback.y, size() == 2 ? 0.0f : fallback.z};
  ReadList(2, range, v);
  return {v[0], v[1], v[2]};
}

Color ConfigValue::ColorValue(Color fallback) const {
  if (absent()) return fallback;
  std::vector<float> v{fallback.r, fallback.g, fallback.b, size() == 3 ? 1.0f : fallback.a};
  ReadList(3, kUnit, v);
  return {v[0], v[1], v[2], v[3]};
}

std::vector<float> ConfigValue::Floats(std::size_t count, NumberRange range,
                                       const std::vector<float>& fallback) const {
  if (absent()) return fallback;
  std::vector<float> values = fallback;
  if (values.size() < count) values.resize(count, 0.0f);
  // Returns the original, not values, which may have been padded with zeros.
  if (!ReadList(count, range, values)) return fallback;
  // Drops surplus defaults: with five of them, a count of two and a list of three, three numbers
  // are returned.
  if (values.size() > size()) values.resize(std::max(size(), count));
  return values;
}

}  // namespace engine
