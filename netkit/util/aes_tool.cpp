#include "netkit/util/aes_tool.h"

#include "netkit/util/debug_log.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/utf8.h"

namespace netkit {
namespace {

// The step's result, its error logged as "{what} fail {reason}".
engine::Result<std::string> Logged(engine::Result<std::string> result, const char* what) {
  if (!result) DebugLog::LogError(std::string(what) + " fail " + result.error());
  return result;
}

}  // namespace

engine::Result<std::string> AESTool::Transform::TransformFinalBlock(std::string_view bytes) const {
  return encrypt_ ? engine::crypto::AesEncrypt(key_, iv_, bytes, mode_, padding_)
                  : engine::crypto::AesDecrypt(key_, iv_, bytes, mode_, padding_);
}

engine::Result<std::string> AESTool::Decipher(std::string_view base64Str) const {
  const auto plain = [&]() -> engine::Result<std::string> {
    const std::string bytes = ENGINE_TRY(engine::crypto::Base64Decode(base64Str));
    return engine::crypto::SanitizeUtf8(ENGINE_TRY(GetCrypto(false).TransformFinalBlock(bytes)));
  };
  return Logged(plain(), "AESTool.Decipher");
}

engine::Result<std::string> AESTool::Encrypt(std::string_view content) const {
  const auto cipher = [&]() -> engine::Result<std::string> {
    return engine::crypto::Base64Encode(ENGINE_TRY(GetCrypto(true).TransformFinalBlock(content)));
  };
  return Logged(cipher(), "AESTool.Encrypt");
}

}  // namespace netkit
