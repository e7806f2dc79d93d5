#include "netkit/transport/http_helper.h"

#include "platform/net/http_result.h"

namespace netkit {

std::string HTTPHelper::ToHTTPResponseErrorString(const engine::net::HttpResult& response) {
  return "Request Successfully, but server error. Status Code: " + std::to_string(response.status) +
         "-" + response.reason + ", Text: " + response.body;
}

std::string HTTPHelper::ToRequestErrorString(const engine::net::HttpResult& request) {
  // The client reports why a request did not finish as a message; it keeps no stack trace.
  const std::string why = request.error.empty() ? "No Exception" : request.error;
  return "result=" + std::string(engine::net::ToString(request.state)) + ", error=" + why;
}

}  // namespace netkit
