/*
 * Computes SHA-1 and MD5 digests in one call to OpenSSL, raw or as hexadecimal text. The Hex
 * variants run the raw digest first and convert its result, so a failure passes through unchanged.
 */
#include "platform/crypto/digest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine::crypto {
namespace {

Result<std::string> Digest(const EVP_MD* md, const char* name, std::string_view bytes) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // On failure the queue is emptied, so that a later OpenSSL call does not report this error as
  // its own.
  if (md == nullptr || EVP_Digest(bytes.data(), bytes.size(), out, &size, md, nullptr) != 1) {
    ERR_clear_error();
    return Error{std::string(name) + " digest is not available"};
  }
  return std::string(reinterpret_cast<char*>(out), size);
}

Result<std::string> Hex(Result<std::string> raw) {
  if (!raw) return raw;
  return ToHex(raw.value());
}

}  // namespace

Result<std::string> Sha1(std::string_view bytes) { return Digest(EVP_sha1(), "SHA-1", bytes); }
Result<std::string> Md5(std::string_view bytes) { return Digest(EVP_md5(), "MD5", bytes); }
Result<std::string> Sha1Hex(std::string_view bytes) { return Hex(Sha1(bytes)); }
Result<std::string> Md5Hex(std::string_view bytes) { return Hex(Md5(bytes)); }

std::string ToHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type matters: a negative char shifted right would index before the digits. 0xAF
  // gives "af".
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace engine::crypto
