#pragma once
#include <map>
#include <memory>
#include <string>

#include "netkit/util/callback_def.h"

namespace netkit {

class Response;

// Maps the reply text of an API path to its reply record. Only the paths in the registry have
// a record; its type follows from the path, and the request class of that path (an ApiRequest)
// hands it to its caller as that type.
class ResponseParser {
 public:
  // The registry: API path (compared exactly) to parser. Defined with the records it names, in
  // the API room (api/response_parsers.cpp).
  static std::map<std::string, CallbackDef::OnCallBackResp2>& responseParsers();

  // The record of the reply text. A path without a parser gives code 100000 with
  // "[api]: error=未注册解析器"; a parser that fails gives code 100000 with its message and the
  // text. Nothing when the parser gives no record.
  static std::shared_ptr<Response> ToObjectEx(const std::string& api, const std::string& json);
  static std::shared_ptr<Response> ToObject(const std::string& api, const std::string& json);
};

}  // namespace netkit
