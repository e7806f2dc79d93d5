#pragma once
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace engine::crypto {

enum class CipherMode { CBC, ECB };
enum class PaddingMode { PKCS7, NONE };

// AES with a 128-bit block through OpenSSL's EVP interface. The key must be 16, 24 or 32 bytes
// (AES-128, -192, -256) and, in CBC mode, the IV 16 bytes; both are checked before any cipher
// call. Without padding the input must be a whole number of blocks. A wrong padding on
// decryption (wrong key, damaged text) is a failure. Errors never hold key, IV or data bytes.
Result<std::string> AesEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                               CipherMode mode = CipherMode::CBC,
                               PaddingMode padding = PaddingMode::PKCS7);
Result<std::string> AesDecrypt(std::string_view key, std::string_view iv,
                               std::string_view cipherText, CipherMode mode = CipherMode::CBC,
                               PaddingMode padding = PaddingMode::PKCS7);

// The checks above, for callers that want to report a bad key before using it: an error (which
// states the length, not the bytes) unless the length fits.
Result<> CheckAesKey(std::string_view key);
Result<> CheckAesIv(std::string_view iv);

}  // namespace engine::crypto
