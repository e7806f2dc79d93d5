#pragma once
// The member names of a JSON value, nested, in their order: what a record writes on the wire
// without its values. {"a":1,"b":{"c":[{"d":2}]},"e":[1]} reads "{a,b{c[{d}]},e[]}".
#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

inline std::string KeyTree(const nlohmann::ordered_json& value) {
  if (value.is_object()) {
    std::string out = "{";
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it != value.begin()) out += ",";
      out += it.key() + KeyTree(it.value());
    }
    return out + "}";
  }
  if (value.is_array()) return "[" + (value.empty() ? "" : KeyTree(value.front())) + "]";
  return "";
}

}  // namespace test_support
