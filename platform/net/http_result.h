#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_request_spec.h"

namespace engine::net {

using HttpRequestId = std::uint64_t;  // 0 is never a request

// How a request ended. The numbers are part of the contract: callers turn them into result codes.
// Only FINISHED carries a response; a request still waiting in the client is QUEUED or PROCESSING,
// which a completion never reports.
enum class HttpRequestState {
  INITIAL = 0,
  QUEUED = 1,
  PROCESSING = 2,
  FINISHED = 3,
  ERROR = 4,
  ABORTED = 5,
  CONNECTION_TIMED_OUT = 6,
  TIMED_OUT = 7,
};

// "Initial", "Queued", ..., "ConnectionTimedOut", "TimedOut".
std::string_view ToString(HttpRequestState state);

struct HttpResult {
  HttpRequestId id = 0;
  HttpRequestState state = HttpRequestState::INITIAL;
  bool success = false;             // FINISHED with status 200..299 or 304
  int status = 0;                   // 0 unless FINISHED
  std::string reason;               // reason phrase of the status line; empty for HTTP/2
  std::vector<HttpHeader> headers;  // of the final response, in the order received
  std::string body;
  std::string error;  // why the request did not finish (libcurl's message); empty when FINISHED

  // The value of the first response header of that name (case-insensitive).
  std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace engine::net
