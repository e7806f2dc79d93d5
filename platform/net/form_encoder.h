#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_request_spec.h"

namespace engine::net {

// application/x-www-form-urlencoded bodies. Every byte outside the RFC 3986 unreserved set
// (A-Z a-z 0-9 - . _ ~) is written as %XX with upper-case hex digits; a space becomes %20, never
// "+", so "+" in a value arrives as "+". UTF-8 text is escaped byte by byte.
class FormEncoder {
 public:
  static std::string Escape(std::string_view text);
  // name=value pairs joined with "&" in the order given; fields without a value are left out,
  // an empty value gives "name=".
  static std::string Encode(const std::vector<FormField>& fields);
};

}  // namespace engine::net
