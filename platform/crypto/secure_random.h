#pragma once
#include <cstddef>
#include <string>

#include "platform/core/result.h"

namespace engine::crypto {

// Bytes from OpenSSL's cryptographic random generator (seeded by the operating system).
Result<std::string> RandomBytes(std::size_t count);

// A uniform integer from `min` included to `max` excluded, drawn from the same generator without
// modulo bias; `min` itself when the range is empty (max <= min), as the engine's integer range.
Result<int> SecureRandomInt(int min, int max);

}  // namespace engine::crypto
