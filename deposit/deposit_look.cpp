/*
 * Turns one section of the deposit config into checked values, so that a bad or missing entry
 * costs a log line and not a broken screen. Read loads and parses the text and copies the section
 * into the new object; the getters then search that copy through Find or Numbers and test type and
 * range. A value that fails goes to Refuse for the warning, and the getter returns the caller's
 * shipped value, so callers get no error to handle.
 */
#include "deposit/deposit_look.h"

#include <cmath>
#include <exception>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace deposit {

using netkit::Json;

namespace {

// The comparison is made in double before any narrowing, so a huge number is turned away here and
// is not first cut down to float or int. A quoted "5" is a string and fails.
bool InRange(const Json& v, float lo, float hi) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return std::isfinite(d) && d >= lo && d <= hi;
}

// Formats a shipped value for the log. to_string writes six decimals: 0.65 becomes "0.650000",
// then "0.65"; 100 becomes "100.000000", then "100." and "100". The point stops the loop, so the
// zeros of 100 itself stay.
std::string Text(float f) {
  std::string s = std::to_string(f);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

DepositLook DepositLook::Read(const char* section) {
  const std::optional<std::string> text = engine::Resources::LoadText(kConfig);
  if (!text) {
    engine::Log::Warning(std::string("deposit: ") + kConfig + " is missing; " + section +
                         " uses its shipped look");
    return DepositLook(section, Json::object());
  }
  try {
    const Json root = netkit::JsonHelper::Parse(*text);
    // A top level that is an array or a plain value is mapped to end(), so it takes the same
    // warning path as a section that is absent or not an object.
    const auto it = root.is_object() ? root.find(section) : root.end();
    if (it != root.end() && it->is_object()) return DepositLook(section, *it);
    engine::Log::Warning(std::string("deposit: ") + kConfig + " has no object " + section + "; " +
                         section + " uses its shipped look");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("deposit: ") + kConfig +
                       " is not usable: " + engine::Log::Escape(e.what()));
  }
  return DepositLook(section, Json::object());
}

DepositLook::DepositLook(std::string section, Json values)
    : section_(std::move(section)), values_(std::move(values)) {}

int DepositLook::Int(const char* key, int lo, int hi, int shipped) const {
  const Json* v = Find(key);
  if (!v) return shipped;
  // The number must be written as an integer: 52 passes, 52.0 is refused even though it is whole.
  // The bounds pass through float, which holds integers exactly up to 16777216.
  if (v->is_number_integer() && InRange(*v, static_cast<float>(lo), static_cast<float>(hi)))
    return static_cast<int>(v->get<double>());
  Refuse(key, *v, std::to_string(shipped));
  return shipped;
}

float DepositLook::Number(const char* key, float lo, float hi, float shipped) const {
  const Json* v = Find(key);
  if (!v) return shipped;
  if (InRange(*v, lo, hi)) return v->get<float>();
  Refuse(key, *v, Text(shipped));
  return shipped;
}

engine::Vector2 DepositLook::Size(const char* key, float lo, float hi,
                                  engine::Vector2 shipped) const {
  const std::optional<std::vector<float>> v = Numbers(key, 2, lo, hi);
  if (!v) return shipped;
  if (v->empty()) {
    // Dereferencing Find is valid here because Numbers returns a list, even an empty one, only
    // after it has found the key.
    Refuse(key, *Find(key), "[" + Text(shipped.x) + ", " + Text(shipped.y) + "]");
    return shipped;
  }
  return {(*v)[0], (*v)[1]};
}

engine::Color DepositLook::Colour(const char* key, engine::Color shipped) const {
  // All four components are required, alpha included, so [1, 1, 1] is refused and the whole
  // shipped colour is used.
  const std::optional<std::vector<float>> v = Numbers(key, 4, 0, 1);
  if (!v) return shipped;
  if (v->empty()) {
    Refuse(key, *Find(key),
           "[" + Text(shipped.r) + ", " + Text(shipped.g) + ", " + Text(shipped.b) + ", " +
               Text(shipped.a) + "]");
    return shipped;
  }
  return {(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

std::string DepositLook::String(const char* key, const std::string& shipped) const {
  const Json* v = Find(key);
  if (!v) return shipped;
  if (v->is_string()) return v->get<std::string>();
  Refuse(key, *v, "\"" + shipped + "\"");
  return shipped;
}

// The pointer leads into values_ and lasts only as long as this object. A key whose value is null
// counts as present, so the getters refuse it with a warning.
const Json* DepositLook::Find(const char* key) const {
  if (!values_.is_object()) return nullptr;
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

std::optional<std::vector<float>> DepositLook::Numbers(const char* key, std::size_t count, float lo,
                                                       float hi) const {
  const Json* v = Find(key);
  if (!v) return std::nullopt;
  std::vector<float> out;
  if (!v->is_array() || v->size() != count) return out;
  for (const Json& e : *v) {
    // A fresh empty list is returned, not the part read so far: for [0.5, 7] with a limit of 1,
    // `out` already holds one entry, and Size would take it for a valid pair and read past its
    // end.
    if (!InRange(e, lo, hi)) return std::vector<float>{};
    out.push_back(e.get<float>());
  }
  return out;
}

void DepositLook::Refuse(const char* key, const Json& value, const std::string& used) const {
  engine::Log::Warning(std::string("deposit: ") + kConfig + " " + section_ + "." + key + " = " +
                       engine::Log::Escape(value.dump()) + " is not usable; " + used + " is used");
}

}  // namespace deposit
