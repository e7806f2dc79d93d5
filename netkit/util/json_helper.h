#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/result.h"

namespace netkit {

// JSON values keep the order in which object members were written or read, because that order
// reaches the wire (signed parameters, the extra-parameter text).
using Json = nlohmann::ordered_json;
// A JSON object with arbitrary keys, in insertion order.
template <class T>
using OrderedMap = nlohmann::ordered_map<std::string, T>;

namespace json {

// Thrown inside the mapping only; JsonHelper::ToObject turns it into a failed result.
class MappingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Value readers. Numbers must fit the field: an int32 field takes an integer (or a number with
// no fraction) inside the int32 range, a bool field only true or false, a text field only a
// string. Anything else is a MappingError naming the expected type.
void Read(const Json& v, std::int32_t& out);
void Read(const Json& v, std::int64_t& out);
void Read(const Json& v, double& out);
void Read(const Json& v, float& out);
void Read(const Json& v, bool& out);
void Read(const Json& v, std::string& out);
void Read(const Json& v, Json& out);
// A JSON object with arbitrary keys maps to a map from text to values (std::map, OrderedMap).
template <class M>
concept TextKeyedMap = requires {
  typename M::key_type;
  typename M::mapped_type;
}
&&std::is_same_v<typename M::key_type, std::string>;

// An object member named `key` is mapped into `out`. A missing member, or one that is null,
// leaves `out` at its default; a mismatch names the member in the error.
template <class T>
void Field(const Json& object, const char* key, T& out);
// Records provide ReadJson(const Json&, Record&) next to them (see NETKIT_JSON_RECORD).
template <class T>
auto Read(const Json& v, T& out) -> decltype(ReadJson(v, out), void());
template <class T>
void Read(const Json& v, std::optional<T>& out);
template <class T>
void Read(const Json& v, std::vector<T>& out);
template <TextKeyedMap M>
void Read(const Json& v, M& out);

template <class T>
auto Read(const Json& v, T& out) -> decltype(ReadJson(v, out), void()) {
  ReadJson(v, out);
}
template <class T>
void Read(const Json& v, std::optional<T>& out) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  T value{};
  Read(v, value);
  out = std::move(value);
}
template <class T>
void Read(const Json& v, std::vector<T>& out) {
  if (!v.is_array()) throw MappingError("expected an array");
  out.clear();
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    T item{};
    try {
      Read(v[i], item);
    } catch (const MappingError& e) {
      throw MappingError("[" + std::to_string(i) + "]: " + e.what());
    }
    out.push_back(std::move(item));
  }
}
template <TextKeyedMap M>
void Read(const Json& v, M& out) {
  if (!v.is_object()) throw MappingError("expected an object");
  out.clear();
  for (const auto& [k, item] : v.items()) {
    typename M::mapped_type value{};
    Field(v, k.c_str(), value);
    out[k] = std::move(value);
  }
}

template <class T>
void Field(const Json& object, const char* key, T& out) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  try {
    Read(*it, out);
  } catch (const MappingError& e) {
    throw MappingError(std::string(key) + ": " + e.what());
  }
}

// A record's text must be a JSON object; every record reader starts with this check.
void RequireObject(const Json& v);

// Value writers: the field as JSON; an optional without a value is null.
inline Json Write(std::int32_t v) { return v; }
inline Json Write(std::int64_t v) { return v; }
inline Json Write(double v) { return v; }
inline Json Write(float v) { return v; }
inline Json Write(bool v) { return v; }
inline Json Write(const std::string& v) { return v; }
inline Json Write(const Json& v) { return v; }
template <class T>
auto Write(const T& v) -> decltype(WriteJson(v));
template <class T>
Json Write(const std::optional<T>& v);
template <class T>
Json Write(const std::vector<T>& v);
template <TextKeyedMap M>
Json Write(const M& v);

template <class T>
auto Write(const T& v) -> decltype(WriteJson(v)) {
  return WriteJson(v);
}
template <class T>
Json Write(const std::optional<T>& v) {
  return v ? Write(*v) : Json();
}
template <class T>
Json Write(const std::vector<T>& v) {
  Json a = Json::array();
  for (const auto& item : v) a.push_back(Write(item));
  return a;
}
template <TextKeyedMap M>
Json Write(const M& v) {
  Json o = Json::object();
  for (const auto& [k, item] : v) o[k] = Write(item);
  return o;
}

}  // namespace json

// Records to and from JSON text by field name.
class JsonHelper {
 public:
  // Deeper texts are refused before parsing, so that no recursive step can exhaust the stack.
  static constexpr int kMaxDepth = 200;

  // The record as one JSON object, members in declaration order. Text that is not UTF-8 is
  // written with replacement characters; this never fails.
  template <class T>
  static std::string ToJson(const T& record) {
    return Dump(json::Write(record));
  }
  static std::string Dump(const Json& value);

  // A new T filled from the text, or an error when the text is not JSON, is too deep, is not
  // an object or does not fit the record; its reason is also logged unless `logFailure` is false
  // (the reason may quote a piece of the text). Never throws, whatever the text: the typed read
  // of reply texts (the game server's Response::ToObject builds on it, and so do callers that
  // read a reply text themselves).
  template <class T>
  static engine::Result<T> ToObject(std::string_view text, bool logFailure = true) {
    std::string why;
    try {
      const Json j = Parse(text);
      T record{};
      json::Read(j, record);
      return record;
    } catch (const std::exception& e) {
      why = e.what();
    } catch (...) {
      why = "the record could not be read";
    }
    if (logFailure) Failed(why);
    return engine::Error{std::move(why)};
  }

  // The parsed text; throws std::exception subclasses (parse errors, a MappingError for depth).
  static Json Parse(std::string_view text);

 private:
  static void Failed(const std::string& why);
};

}  // namespace netkit

// Defines ReadJson and WriteJson for a record whose JSON members are named after its fields:
//   NETKIT_JSON_RECORD(PopupNotice, id, type, start_time)
// A record derived from another maps the base's fields first:
//   NETKIT_JSON_DERIVED_RECORD(ChargeMallResponse, Response, data)
#define NETKIT_JSON_READ_FIELD(f) ::netkit::json::Field(j, #f, r.f);
#define NETKIT_JSON_WRITE_FIELD(f) j[#f] = ::netkit::json::Write(r.f);
#define NETKIT_JSON_RECORD(Type, ...)                                               \
  [[maybe_unused]] inline void ReadJson(const ::netkit::Json& j, Type& r) {         \
    ::netkit::json::RequireObject(j);                                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NETKIT_JSON_READ_FIELD, __VA_ARGS__))  \
  }                                                                                 \
  [[maybe_unused]] inline ::netkit::Json WriteJson(const Type& r) {                 \
    ::netkit::Json j = ::netkit::Json::object();                                    \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NETKIT_JSON_WRITE_FIELD, __VA_ARGS__)) \
    return j;                                                                       \
  }
#define NETKIT_JSON_DERIVED_RECORD(Type, Base, ...)                                 \
  [[maybe_unused]] inline void ReadJson(const ::netkit::Json& j, Type& r) {         \
    ReadJson(j, static_cast<Base&>(r));                                             \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NETKIT_JSON_READ_FIELD, __VA_ARGS__))  \
  }                                                                                 \
  [[maybe_unused]] inline ::netkit::Json WriteJson(const Type& r) {                 \
    ::netkit::Json j = WriteJson(static_cast<const Base&>(r));                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NETKIT_JSON_WRITE_FIELD, __VA_ARGS__)) \
    return j;                                                                       \
  }
