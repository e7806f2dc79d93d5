/*
 * Looks for a font by file name, first through Resources under Fonts/, then by walking the font
 * folders of the user and the system. Names are ranked within one folder, but an earlier folder
 * wins over a later one, whichever family it holds. Nothing is kept here between calls, so each
 * Find searches anew.
 */
#include "platform/desktop/portable/font_locator.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/core/resources.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FontFolders() {
  std::vector<std::string> out;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A variable that is set but empty counts as unset, here and below.
  if (dataHome && *dataHome) {
    out.push_back(std::string(dataHome) + "/fonts");
  } else if (home && *home) {
    out.push_back(std::string(home) + "/.local/share/fonts");
  }
  if (home && *home) out.push_back(std::string(home) + "/.fonts");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::stringstream ss(list);
  std::string d;
  while (std::getline(ss, d, ':')) {
    // Empty entries are skipped: /a::/b gives /a/fonts and /b/fonts.
    if (!d.empty()) out.push_back(d + "/fonts");
  }
  return out;
}

std::string Search(const std::string& folder, const std::vector<std::string>& names) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "";
  // Prefer the families in the order given, wherever they are below the folder.
  std::vector<std::string> found(names.size());
  // The walk covers the whole tree before a choice is made, since a preferred name may turn up
  // last. An error ends it, and what was found so far still counts.
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string file = it->path().filename().string();
    for (size_t i = 0; i < names.size(); ++i) {
      // The first file met for each name is kept; later copies are ignored.
      if (found[i].empty() && file == names[i]) found[i] = it->path().string();
    }
  }
  for (auto& f : found) {
    if (!f.empty()) return f;
  }
  return "";
}

}  // namespace

std::string FontLocator::Find(bool bold) {
  const std::vector<std::string> names =
      bold ? std::vector<std::string>{"DejaVuSans-Bold.ttf", "LiberationSans-Bold.ttf",
                                      "NotoSans-Bold.ttf", "FreeSansBold.ttf", "Vera-Bold.ttf"}
           : std::vector<std::string>{"DejaVuSans.ttf", "LiberationSans-Regular.ttf",
                                      "NotoSans-Regular.ttf", "FreeSans.ttf", "Vera.ttf"};
  for (const std::string& n : names) {
    if (auto p = Resources::Find("Fonts/" + n)) return *p;
  }
  for (const std::string& folder : FontFolders()) {
    std::string f = Search(folder, names);
    if (!f.empty()) return f;
  }
  return "";
}

}  // namespace engine
