#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace engine::crypto {

// A zlib stream (RFC 1950: two-byte header, deflate data at the default level, Adler-32).
Result<std::string> ZlibCompress(std::string_view bytes);

// The bytes of exactly one complete zlib stream. A truncated stream, a damaged one (bad header,
// bad deflate data, wrong Adler-32), bytes after the end of the stream and output beyond
// `maxOutput` bytes are all failures: no partial output is ever returned.
inline constexpr std::size_t kDefaultInflateLimit = 64u << 20;
Result<std::string> ZlibDecompress(std::string_view stream,
                                   std::size_t maxOutput = kDefaultInflateLimit);

}  // namespace engine::crypto
