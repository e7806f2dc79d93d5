/*
 * Builds one Base64 message from a random IV and the ciphertext, giving up at the first failing
 * step.
 */
#include "netkit/util/aes_utils.h"

#include "netkit/util/debug_log.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/secure_random.h"

namespace netkit {

std::optional<std::string> AESUtils::AESEncrypt(std::string_view encryptKey,
                                                std::string_view byteArray) {
  if (std::string e = engine::crypto::CheckAesKey(encryptKey); !e.empty()) {
    DebugLog::Log("AESEncrypt fail " + e);
    return std::nullopt;
  }
  auto iv = engine::crypto::RandomBytes(16);
  if (!iv) {
    DebugLog::Log("AESEncrypt fail " + iv.error());
    return std::nullopt;
  }
  auto cipher = engine::crypto::AesEncrypt(encryptKey, iv.value(), byteArray);
  if (!cipher) {
    DebugLog::Log("AESEncrypt fail " + cipher.error());
    return std::nullopt;
  }
  // The IV leads in the clear because decryption needs it: 5 bytes of text give 16 + 16 = 32 bytes
  // before Base64.
  return engine::crypto::Base64Encode(iv.value() + cipher.value());
}

}  // namespace netkit
