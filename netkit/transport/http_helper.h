#pragma once
#include <string>

namespace engine::net {
struct HttpResult;
}

namespace netkit {

// The error texts of failed HTTP calls, shared by the two server clients.
class HTTPHelper {
 public:
  // "Request Successfully, but server error. Status Code: {status}-{reason}, Text: {body}".
  static std::string ToHTTPResponseErrorString(const engine::net::HttpResult& response);
  // "result={state name}, error={the client's error message, or No Exception}".
  static std::string ToRequestErrorString(const engine::net::HttpResult& request);
};

}  // namespace netkit
