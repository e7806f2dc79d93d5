#include "netkit/transport/response_parser.h"

#include <exception>

#include "netkit/transport/http_resp_code.h"
#include "netkit/transport/response.h"

namespace netkit {

namespace {

// The result is a plain Response, not the record type of the path.
std::shared_ptr<Response> Failed(const std::string& error) {
  auto r = std::make_shared<Response>();
  r->code = HttpRespCode::SerializeFail;
  r->error = error;
  return r;
}

}  // namespace

std::shared_ptr<Response> ResponseParser::ToObjectEx(const std::string& api,
                                                     const std::string& json) {
  const auto& parsers = responseParsers();
  const auto it = parsers.find(api);
  if (it == parsers.end()) return Failed("[" + api + "]: error=未注册解析器");
  try {
    return it->second(api, json);
  } catch (const std::exception& e) {
    return Failed("[" + api + "]: error=" + e.what() + ", json=" + json);
  }
}

std::shared_ptr<Response> ResponseParser::ToObject(const std::string& api,
                                                   const std::string& json) {
  return ToObjectEx(api, json);
}

}  // namespace netkit
