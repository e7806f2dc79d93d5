#include "netkit/util/aes_utils.h"

#include "netkit/util/debug_log.h"
#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/secure_random.h"

namespace netkit {
namespace {

engine::Result<std::string> Encrypted(std::string_view encryptKey, std::string_view byteArray) {
  ENGINE_TRY(engine::crypto::CheckAesKey(encryptKey));
  const std::string iv = ENGINE_TRY(engine::crypto::RandomBytes(16));
  const std::string cipher = ENGINE_TRY(engine::crypto::AesEncrypt(encryptKey, iv, byteArray));
  return engine::crypto::Base64Encode(iv + cipher);
}

}  // namespace

engine::Result<std::string> AESUtils::AESEncrypt(std::string_view encryptKey,
                                                 std::string_view byteArray) {
  engine::Result<std::string> sealed = Encrypted(encryptKey, byteArray);
  if (!sealed) DebugLog::Log("AESEncrypt fail " + sealed.error());
  return sealed;
}

}  // namespace netkit
