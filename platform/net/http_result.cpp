/*
 * Gives request states a printable name and finds response headers regardless of case.
 */
#include "platform/net/http_result.h"

#include <strings.h>

namespace engine::net {

std::string_view ToString(HttpRequestState state) {
  switch (state) {
    case HttpRequestState::INITIAL:
      return "Initial";
    case HttpRequestState::QUEUED:
      return "Queued";
    case HttpRequestState::PROCESSING:
      return "Processing";
    case HttpRequestState::FINISHED:
      return "Finished";
    case HttpRequestState::ERROR:
      return "Error";
    case HttpRequestState::ABORTED:
      return "Aborted";
    case HttpRequestState::CONNECTION_TIMED_OUT:
      return "ConnectionTimedOut";
    case HttpRequestState::TIMED_OUT:
      return "TimedOut";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "Unknown";
}

std::optional<std::string> HttpResult::Header(std::string_view name) const {
  for (const HttpHeader& header : headers) {
    // Equal sizes are required because strncasecmp stops after name.size() characters: "Content"
    // would otherwise match "Content-Type".
    if (header.name.size() == name.size() &&
        strncasecmp(header.name.data(), name.data(), name.size()) == 0) {
      return header.value;
    }
  }
  return std::nullopt;
}

}  // namespace engine::net
