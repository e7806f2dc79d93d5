#pragma once
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace netkit {

// The AES encryption of the game server's encrypted envelope.
class AESUtils {
 public:
  // Base64 of a fresh random 16-byte IV followed by AES-CBC/PKCS#7 of `byteArray`, with the key
  // `encryptKey` (its UTF-8 bytes: 16, 24 or 32 of them). An error on any failure, a key of
  // another length included; its reason is also logged and never holds the key.
  static engine::Result<std::string> AESEncrypt(std::string_view encryptKey,
                                                std::string_view byteArray);
};

}  // namespace netkit
