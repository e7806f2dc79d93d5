#pragma once
#include <cstddef>
#include <string>

#include "platform/core/result.h"

namespace engine::crypto {

// Bytes from the operating system's cryptographic random generator (getrandom), the one that
// seeds OpenSSL's: drawing them does not start OpenSSL (its configuration, providers and
// generators, some MiB of memory), which a run that signs or encrypts nothing never needs.
Result<std::string> RandomBytes(std::size_t count);

// A uniform integer from `min` included to `max` excluded, drawn from the same generator without
// modulo bias; `min` itself when the range is empty (max <= min), as the engine's integer range.
Result<int> SecureRandomInt(int min, int max);

}  // namespace engine::crypto
