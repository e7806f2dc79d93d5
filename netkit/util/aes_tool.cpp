/*
 * Runs AES between plain text and Base64 text with the key, IV, mode and padding the object holds.
 * Both directions get a Transform from GetCrypto, and the first failing step ends the call with a
 * logged error and nothing.
 */
#include "netkit/util/aes_tool.h"

#include "netkit/util/debug_log.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/utf8.h"

namespace netkit {

engine::crypto::Result<std::string> AESTool::Transform::TransformFinalBlock(
    std::string_view bytes) const {
  return encrypt_ ? engine::crypto::AesEncrypt(key_, iv_, bytes, mode_, padding_)
                  : engine::crypto::AesDecrypt(key_, iv_, bytes, mode_, padding_);
}

std::optional<std::string> AESTool::Decipher(std::string_view base64Str) const {
  auto bytes = engine::crypto::Base64Decode(base64Str);
  if (!bytes) {
    DebugLog::LogError("AESTool.Decipher fail " + bytes.error());
    return std::nullopt;
  }
  auto plain = GetCrypto(false).TransformFinalBlock(bytes.value());
  if (!plain) {
    DebugLog::LogError("AESTool.Decipher fail " + plain.error());
    return std::nullopt;
  }
  // Bytes that are not UTF-8 are replaced, so binary content does not survive the round trip.
  return engine::crypto::SanitizeUtf8(plain.value());
}

std::optional<std::string> AESTool::Encrypt(std::string_view content) const {
  auto cipher = GetCrypto(true).TransformFinalBlock(content);
  if (!cipher) {
    DebugLog::LogError("AESTool.Encrypt fail " + cipher.error());
    return std::nullopt;
  }
  // The IV is not part of the output.
  return engine::crypto::Base64Encode(cipher.value());
}

}  // namespace netkit
