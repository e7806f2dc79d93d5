#include "platform/crypto/secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace engine::crypto {

namespace {

// Fills the bytes from the kernel's generator; false when it fails.
bool Fill(void* bytes, std::size_t count) {
  auto* at = static_cast<unsigned char*>(bytes);
  while (count > 0) {
    const ssize_t got = getrandom(at, count, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    at += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

Result<std::string> RandomBytes(std::size_t count) {
  if (count > static_cast<std::size_t>(INT_MAX)) return Error{"too many random bytes asked for"};
  std::string out(count, '\0');
  if (!Fill(out.data(), count)) return Error{"the cryptographic random generator failed"};
  return out;
}

Result<int> SecureRandomInt(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Draws at or above `limit` would favour the low values; they are drawn again.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / range * range;
  while (true) {
    std::uint32_t draw = 0;
    if (!Fill(&draw, sizeof draw)) return Error{"the cryptographic random generator failed"};
    if (draw < limit)
      return static_cast<int>(static_cast<std::int64_t>(min) +
                              static_cast<std::int64_t>(draw % range));
  }
}

}  // namespace engine::crypto
