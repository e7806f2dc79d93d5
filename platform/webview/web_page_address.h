#pragma once
#include <string_view>

namespace engine {

// Which addresses a web view shows: web pages only, "http://host..." or "https://host..."
// (the scheme in any case), with no control character anywhere. Anything else (file:,
// javascript:, data:, an application's own scheme, text without a scheme) is refused.
class WebPageAddress {
 public:
  // The page itself (the top frame), or a frame inside it.
  enum class Frame { TOP, INNER };

  static bool IsWebPage(std::string_view url);
  // Whether a frame may go to `url`: the top frame only to a web page; a frame inside the page
  // also to an address that stays inside it (about: for empty and inline frames, data: and
  // blob: for the page's own content), since it loads no page of its own.
  static bool MayShow(std::string_view url, Frame frame);
  // Whether `url` begins with `scheme` (in any case) and a colon.
  static bool HasScheme(std::string_view url, std::string_view scheme);
};

}  // namespace engine
