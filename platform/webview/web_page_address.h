#pragma once
#include <string_view>

namespace engine {

// Which addresses a web view shows: web pages only, "http://host..." or "https://host..."
// (the scheme in any case), with no control character anywhere. Anything else (file:,
// javascript:, data:, an application's own scheme, text without a scheme) is refused.
class WebPageAddress {
 public:
  static bool IsWebPage(std::string_view url);
};

}  // namespace engine
