#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/http_request_spec.h"

namespace engine::net {

// Reads the header lines of a response as libcurl hands them over, one line at a time. A status
// line ("HTTP/1.1 404 Not Found", "HTTP/2 200") starts a new response, so after interim answers
// (100 Continue) only the final response's reason and headers remain.
class ResponseHeadParser {
 public:
  void Feed(std::string_view line);  // with or without its CR LF

  int Status() const { return status; }
  const std::string& Reason() const { return reason; }
  const std::vector<HttpHeader>& Headers() const { return headers; }
  std::vector<HttpHeader> TakeHeaders() { return std::move(headers); }

 private:
  int status = 0;
  std::string reason;
  std::vector<HttpHeader> headers;
};

}  // namespace engine::net
