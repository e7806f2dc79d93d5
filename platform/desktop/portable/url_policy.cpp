/*
 * Decides by text alone whether a URL may be opened: Allowed rejects blanks and control bytes,
 * then applies the rule of the scheme that Scheme extracts.
 */
#include "platform/desktop/portable/url_policy.h"

#include <cctype>

namespace engine {

std::string UrlPolicy::Scheme(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "";
  std::string s;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    // Digits, plus, minus and dot count only after a leading letter.
    bool ok = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return "";
    s.push_back(static_cast<char>(std::tolower(c)));
  }
  return s;
}

bool UrlPolicy::Allowed(std::string_view url) {
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7f) return false;
  }
  std::string scheme = Scheme(url);
  // The prefix "mailto:" is 7 characters long, so it needs something after it.
  if (scheme == "mailto") return url.size() > 7;
  if (scheme == "http" || scheme == "https") {
    // A web address names a host: "scheme://host...".
    std::string_view rest = url.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
  }
  return false;
}

}  // namespace engine
