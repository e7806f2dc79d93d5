#pragma once
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace engine::crypto {

// Standard Base64 (RFC 4648 section 4: "A-Z a-z 0-9 + /", "=" padding to a multiple of four).
std::string Base64Encode(std::string_view bytes);

// Strict decoding: the length must be a multiple of four, only the alphabet is allowed (no
// whitespace, no URL-safe letters), "=" may only end the text (at most two), and the bits that
// padding leaves over must be zero, so that every byte string has exactly one accepted text.
// The empty text decodes to no bytes.
Result<std::string> Base64Decode(std::string_view text);

}  // namespace engine::crypto
