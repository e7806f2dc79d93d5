/*
 * Collects status, reason and headers from lines fed in the order they arrive. The blank line that
 * closes a head changes nothing, so the values stay until the next status line or TakeHeaders.
 */
#include "platform/net/response_head_parser.h"

namespace engine::net {

namespace {

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void ResponseHeadParser::Feed(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.empty()) return;

  if (line.starts_with("HTTP/")) {
    // Cleared before parsing, so a malformed status line leaves status 0 rather than the previous
    // response's values.
    status = 0;
    reason.clear();
    headers.clear();
    // HTTP-version SP status-code [SP reason-phrase]
    const size_t codeStart = line.find(' ');
    if (codeStart == std::string_view::npos) return;
    std::string_view rest = line.substr(codeStart + 1);
    int code = 0;
    size_t digits = 0;
    while (digits < rest.size() && digits < 3 && rest[digits] >= '0' && rest[digits] <= '9') {
      code = code * 10 + (rest[digits] - '0');
      ++digits;
    }
    // "HTTP/2 200" gives 200 and an empty reason; "HTTP/1.1 20" has too few digits and leaves
    // status at 0.
    if (digits != 3) return;
    status = code;
    reason = std::string(Trim(rest.substr(digits)));
    return;
  }

  if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
    // An obsolete folded line continues the previous header's value.
    std::string& value = headers.back().value;
    const std::string_view more = Trim(line);
    if (!more.empty()) {
      if (!value.empty()) value.push_back(' ');
      value += more;
    }
    return;
  }

  // Only the first colon splits the line: "Host: a:80" gives "Host" and "a:80".
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  headers.push_back(
      {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
}

}  // namespace engine::net
