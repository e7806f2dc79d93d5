/*
 * Encrypts and decrypts byte strings with AES through OpenSSL. Both public calls end in Run, which
 * takes the direction as a flag, checks key, IV and input length, and then makes the calls in the
 * order OpenSSL needs: init, padding, update, final. A step that fails stops the ones after it,
 * and the failure paths clear OpenSSL's error queue so that no stale entry reaches a later caller
 * on the thread.
 */
#include "platform/crypto/aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine::crypto {
namespace {

// Null for any other key size; Run refuses those through CheckAesKey before it gets here.
const EVP_CIPHER* Cipher(std::size_t keySize, CipherMode mode) {
  const bool cbc = mode == CipherMode::CBC;
  switch (keySize) {
    case 16:
      return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24:
      return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32:
      return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
  }
  return nullptr;
}

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

Result<std::string> Run(bool encrypt, std::string_view key, std::string_view iv,
                        std::string_view in, CipherMode mode, PaddingMode padding) {
  if (Result<> k = CheckAesKey(key); !k) return Error{k.error()};
  if (mode == CipherMode::CBC) {
    if (Result<> v = CheckAesIv(iv); !v) return Error{v.error()};
  }
  // EVP_CipherUpdate takes its length as an int; the margin also keeps the padded output length
  // within int.
  if (in.size() > static_cast<std::size_t>(INT_MAX) - 32) return Error{"AES input too large"};
  if (padding == PaddingMode::NONE && in.size() % 16 != 0)
    return Error{"AES input is not a whole number of 16-byte blocks"};
  if (!encrypt && in.size() % 16 != 0)
    return Error{"AES cipher text is not a whole number of 16-byte blocks"};

  std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
  // PKCS7 adds 1 to 16 bytes, so one spare block is the most that either direction can need.
  std::string out(in.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  // ECB has no IV, so in that mode the caller's iv is neither checked nor passed on.
  const auto* v =
      mode == CipherMode::CBC ? reinterpret_cast<const unsigned char*>(iv.data()) : nullptr;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  bool ok = ctx && EVP_CipherInit_ex2(ctx.get(), Cipher(key.size(), mode), k, v, encrypt ? 1 : 0,
                                      nullptr) == 1;
  ok = ok && EVP_CIPHER_CTX_set_padding(ctx.get(), padding == PaddingMode::PKCS7 ? 1 : 0) == 1;
  ok = ok && EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                              static_cast<int>(in.size())) == 1;
  // Handled apart from the other steps because decryption checks the padding here. The last block
  // goes right behind the n1 bytes already written.
  if (ok && EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) {
    ERR_clear_error();
    return Error{encrypt ? "AES encryption failed"
                         : "AES decryption failed: bad padding (wrong key or damaged data)"};
  }
  if (!ok) {
    ERR_clear_error();
    return Error{encrypt ? "AES encryption failed" : "AES decryption failed"};
  }
  // Cuts the buffer to what was written: 20 plain bytes with PKCS7 give n1 = 16 and n2 = 16, so 32
  // of the 36 bytes stay.
  out.resize(static_cast<std::size_t>(n1 + n2));
  return out;
}

}  // namespace

Result<> CheckAesKey(std::string_view key) {
  if (key.size() == 16 || key.size() == 24 || key.size() == 32) return {};
  return Error{"AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size())};
}

Result<> CheckAesIv(std::string_view iv) {
  if (iv.size() == 16) return {};
  return Error{"AES IV must be 16 bytes, not " + std::to_string(iv.size())};
}

Result<std::string> AesEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                               CipherMode mode, PaddingMode padding) {
  return Run(true, key, iv, plain, mode, padding);
}

Result<std::string> AesDecrypt(std::string_view key, std::string_view iv,
                               std::string_view cipherText, CipherMode mode, PaddingMode padding) {
  return Run(false, key, iv, cipherText, mode, padding);
}

}  // namespace engine::crypto
