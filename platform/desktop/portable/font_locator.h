#pragma once
#include <string>

namespace engine {

// Finds a TrueType font for the UI at run time: first under the asset root ("Fonts/"), then
// in the font folders of the XDG data directories ($XDG_DATA_HOME and $XDG_DATA_DIRS, with
// their usual defaults), trying a few common sans-serif families. "" when none is found.
class FontLocator {
 public:
  static std::string Find(bool bold);
};

}  // namespace engine
