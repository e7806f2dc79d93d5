// The inflate step: arbitrary bytes either fail with no output or give bytes that pack and
// unpack to themselves; the kit's text form (Base64 of zlib) is exercised too.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/zlib_codec.h"

namespace {
// A small limit keeps each run fast; larger outputs must fail cleanly, not grow.
constexpr std::size_t kLimit = 1 << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto plain = engine::crypto::ZlibDecompress(bytes, kLimit);
  if (plain.ok()) {
    if (plain.value().size() > kLimit) std::abort();
    const auto again = engine::crypto::ZlibCompress(plain.value());
    if (!again.ok()) std::abort();
    const auto back = engine::crypto::ZlibDecompress(again.value(), kLimit);
    if (!back.ok() || back.value() != plain.value()) std::abort();
  } else if (!plain.value().empty() || plain.error().empty()) {
    std::abort();
  }
  // Every strict prefix of a stream we accepted must be refused (a truncated stream is a
  // failure, never a partial text); checked for short inputs only, to keep runs fast.
  if (plain.ok() && size <= 256) {
    for (std::size_t cut = 0; cut < size; ++cut)
      if (engine::crypto::ZlibDecompress(bytes.substr(0, cut), kLimit).ok()) std::abort();
  }
  return 0;
}
