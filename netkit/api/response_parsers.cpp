// The registry of ResponseParser, defined here beside the reply records it names: the transport
// room maps a path to its record without knowing the records of any API.
#include "netkit/api/charge.h"
#include "netkit/transport/response_parser.h"

namespace netkit {
namespace {

template <class T>
std::shared_ptr<Response> Parse(const std::string& /*api*/, const std::string& json) {
  return std::make_shared<T>(Response::ToObject<T>(json));
}

}  // namespace

std::map<std::string, CallbackDef::OnCallBackResp2>& ResponseParser::responseParsers() {
  // The deposit panel sends the charge creation with an empty method, so its path is
  // "charge/create/".
  static std::map<std::string, CallbackDef::OnCallBackResp2> parsers = {
      {"charge/create/", &Parse<ChargeCreateResponse>},
      {"charge/webview/commit", &Parse<ChargeWebviewCommitResponse>},
  };
  return parsers;
}

}  // namespace netkit
