#include "deposit/pay_center_response.h"

#include "netkit/kit/function_define.h"
#include "netkit/util/aes_tool.h"
#include "platform/core/log.h"

namespace deposit {

std::string PayCenterResponse::ErrorString() const {
  if (!error) return {};
  return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg;
}

std::string PayCenterResponse::ErrorStringToUser() const {
  if (!error || error->error_msg.empty() ||
      error->error_msg.find("Request Successfully") != std::string::npos)
    return "Charge Failed";
  return error->error_msg;
}

std::string PayCenterResponse::ToJson() const { return netkit::JsonHelper::ToJson(*this); }

std::optional<std::vector<netkit::JavaScript>> LaunchCreditCardResponse::Data::HelperToJavaScript()
    const {
  if (helpers.empty()) return std::nullopt;
  static const std::string none;
  const netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
  const std::string& secret = fd ? fd->payCenterAppSecret : none;

  std::vector<netkit::JavaScript> scripts;
  for (std::size_t i = 0; i < helpers.size(); ++i) {
    const Helper& h = helpers[i];
    if (h.sub_string.empty() || h.content.empty()) continue;
    const std::size_t hash = h.content.find('#');
    if (hash == std::string::npos || h.content.find('#', hash + 1) != std::string::npos) continue;
    const netkit::AESTool aes(secret, h.content.substr(0, hash), netkit::AESTool::CipherMode::CBC,
                              netkit::AESTool::PaddingMode::PKCS7);
    engine::Result<std::string> script = aes.Decipher(std::string_view(h.content).substr(hash + 1));
    if (!script) {
      // The script is confidential; the entry is named by its place and marker only.
      engine::Log::Error("HelperToJavaScript: the script of helpers[" + std::to_string(i) +
                         "] (sub_string=" + engine::Log::Escape(h.sub_string) +
                         ") could not be decrypted; skipped");
      continue;
    }
    scripts.push_back({h.sub_string, std::move(*script)});
  }
  return scripts;
}

}  // namespace deposit
