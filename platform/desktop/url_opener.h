#pragma once
#include <string>

namespace engine {

// Opens web pages and e-mail drafts with the desktop's opener (xdg-open), started directly
// with an argument vector, never through a shell. Only http, https and mailto URLs are passed
// on; anything else is refused with a warning that names the scheme alone (a URL may carry an
// order or an e-mail body).
class UrlOpener {
 public:
  static bool Open(const std::string& url);
};

}  // namespace engine
