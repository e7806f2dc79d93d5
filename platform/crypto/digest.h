#pragma once
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace engine::crypto {

// Raw digests (20 and 16 bytes) through OpenSSL's EVP interface. They fail only when the
// library cannot provide the algorithm (a FIPS-only configuration refuses MD5, for example).
Result<std::string> Sha1(std::string_view bytes);
Result<std::string> Md5(std::string_view bytes);

// Lower-case hexadecimal of bytes ("0f9a...").
std::string ToHex(std::string_view bytes);

// Lower-case hexadecimal digests, the form the signing of server requests uses.
Result<std::string> Sha1Hex(std::string_view bytes);
Result<std::string> Md5Hex(std::string_view bytes);

}  // namespace engine::crypto
