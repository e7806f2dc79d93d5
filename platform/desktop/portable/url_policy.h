#pragma once
#include <string>
#include <string_view>

namespace engine {

// Which URLs the desktop hands to the system opener: only web pages (http, https) and e-mail
// drafts (mailto). Anything else (file:, javascript:, a custom handler, or text without a
// scheme that an opener might read as a path or an option) is refused.
class UrlPolicy {
 public:
  // The URL's scheme in lower case ("" when the text has none).
  static std::string Scheme(std::string_view url);
  // Whether the URL may be opened. Control characters and blanks are never let through.
  static bool Allowed(std::string_view url);
};

}  // namespace engine
