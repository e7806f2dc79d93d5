#pragma once
#include <string>
#include <string_view>

namespace engine::crypto {

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// `bytes` read as UTF-8 text: every ill-formed sequence becomes U+FFFD, one for each maximal
// ill-formed part, as decoders that replace rather than fail do. Well-formed text is unchanged.
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace engine::crypto
