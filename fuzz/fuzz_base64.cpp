// The strict Base64 decoder: never crashes, accepts only canonical text, and every accepted
// text is exactly what the encoder writes for the decoded bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/crypto/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = engine::crypto::Base64Decode(text);
  if (decoded.ok()) {
    if (engine::crypto::Base64Encode(decoded.value()) != text) std::abort();
  } else if (!decoded.value().empty() || decoded.error().empty()) {
    std::abort();
  }
  // Encoding any bytes gives text that decodes back to them.
  const std::string encoded = engine::crypto::Base64Encode(text);
  const auto back = engine::crypto::Base64Decode(encoded);
  if (!back.ok() || back.value() != text) std::abort();
  return 0;
}
