#include "platform/crypto/secure_random.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace engine::crypto {

Result<std::string> RandomBytes(std::size_t count) {
  if (count > static_cast<std::size_t>(INT_MAX)) return Error{"too many random bytes asked for"};
  std::string out(count, '\0');
  if (count > 0 &&
      RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    ERR_clear_error();
    return Error{"the cryptographic random generator failed"};
  }
  return out;
}

Result<int> SecureRandomInt(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Draws at or above `limit` would favour the low values; they are drawn again.
  const std::uint64_t limit = (std::uint64_t{1} << 32) / range * range;
  while (true) {
    std::uint32_t draw = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&draw), sizeof draw) != 1) {
      ERR_clear_error();
      return Error{"the cryptographic random generator failed"};
    }
    if (draw < limit)
      return static_cast<int>(static_cast<std::int64_t>(min) +
                              static_cast<std::int64_t>(draw % range));
  }
}

}  // namespace engine::crypto
