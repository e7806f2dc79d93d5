#pragma once
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/crypto/aes.h"

namespace netkit {

// AES with a key and an IV given as texts (their UTF-8 bytes). Used to decrypt the page scripts
// of the card reply, with CBC and PKCS#7.
class AESTool {
 public:
  using CipherMode = engine::crypto::CipherMode;
  using PaddingMode = engine::crypto::PaddingMode;

  // A one-use transform of a whole message.
  class Transform {
   public:
    engine::Result<std::string> TransformFinalBlock(std::string_view bytes) const;

   private:
    friend class AESTool;
    Transform(std::string key, std::string iv, CipherMode mode, PaddingMode padding, bool encrypt)
        : key_(std::move(key)),
          iv_(std::move(iv)),
          mode_(mode),
          padding_(padding),
          encrypt_(encrypt) {}
    std::string key_, iv_;
    CipherMode mode_;
    PaddingMode padding_;
    bool encrypt_;
  };

  AESTool(std::string Key, std::string IV, CipherMode Model, PaddingMode Padding)
      : Key(std::move(Key)), IV(std::move(IV)), Model(Model), Padding(Padding) {}

  std::string Key;
  std::string IV;
  CipherMode Model;
  PaddingMode Padding;

  Transform GetCrypto(bool isEncrypt) const {
    return Transform(Key, IV, Model, Padding, isEncrypt);
  }

  // The UTF-8 text (ill-formed bytes replaced) of the decryption of Base64 text. An error when
  // the text is not Base64, the key or IV has a wrong length, or the padding is wrong; the
  // reason is also logged, without key material.
  engine::Result<std::string> Decipher(std::string_view base64Str) const;
  // Base64 of the encryption of the text's bytes, or an error (also logged).
  engine::Result<std::string> Encrypt(std::string_view content) const;
};

}  // namespace netkit
