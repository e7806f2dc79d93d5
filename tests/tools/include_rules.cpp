/*
 * Gathers the rule lines from the README of each top folder, then looks through the source files
 * of those folders and reports the includes their rules do not allow. Check drives it: ReadRules
 * turns a README into Rule records, RuleOf picks the record for a file, and Allows (paths) or
 * Covers (libraries) decides on an include. The rules of all folders are read before the first
 * source file, because a library named in one README is restricted in the other folders too.
 * Folders and files are sorted, so the reports come in the same order whatever order the file
 * system lists them in.
 */
#include "tests/tools/include_rules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace include_rules {
namespace {

namespace fs = std::filesystem;

// The rule of one room: its lines of a README, which add up.
struct Rule {
  std::string readme;  // the README's path in the tree, and the line of the room's first rule
  int line = 0;
  std::string text;   // "May include in kit/: ..." with every name of the room's lines
  // The last character decides how the scope is read: with "/" it holds all below it, without it
  // stands for one file.
  std::string scope;  // the folder ("netkit/"), a room ("netkit/kit/") or a file
  std::vector<std::string> names;
};

std::string Where(const Rule& r) { return r.readme + ":" + std::to_string(r.line); }

// Asks for three characters at least, so that Covers has something left after it strips the first
// and the last.
bool IsLibrary(const std::string& name) { return name.size() > 2 && name.front() == '<'; }

// Whether library name `pattern` (<png.h>, <SDL*>) covers the angle include `header`.
bool Covers(const std::string& pattern, const std::string& header) {
  const std::string inner = pattern.substr(1, pattern.size() - 2);
  // <SDL*> leaves "SDL*", so the first three characters are compared: SDL.h and SDL_ttf.h match,
  // and a shorter header such as "SD" does not.
  if (!inner.empty() && inner.back() == '*') {
    return header.compare(0, inner.size() - 1, inner, 0, inner.size() - 1) == 0;
  }
  return header == inner;
}

// The "/" takes part in the comparison, so "game/" allows game/board.h but not gameplay/board.h.
// The name must not be empty, which holds for names read with >>.
bool Allows(const std::string& name, const std::string& target) {
  if (name.back() == '/') return target.compare(0, name.size(), name) == 0;
  return target == name;
}

bool Holds(const std::string& scope, const std::string& file) {
  return scope.back() == '/' ? file.compare(0, scope.size(), scope) == 0 : file == scope;
}

// The extension must match exactly, upper and lower case included.
bool IsSource(const fs::path& p) {
  static const char* const kExtensions[] = {".h", ".hpp", ".cpp", ".cc", ".c", ".inl"};
  return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                     [&](const char* e) { return p.extension() == e; });
}

// The rules of `folder`'s README; its faults (no rule, a room or a name that does not exist)
// go to `out`.
std::vector<Rule> ReadRules(const fs::path& root, const std::string& folder,
                            std::vector<std::string>& out) {
  static const std::regex kRuleLine(R"(^May include(?: in (\S+))?:(.*)$)");
  const std::string readme = folder + "/README.md";
  std::ifstream in(root / readme);
  std::vector<Rule> rules;
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    std::smatch m;
    if (!std::regex_match(text, m, kRuleLine)) continue;
    // Without "in ..." the group is empty and the scope is the folder itself, "engine/"; with "in
    // core/" it is "engine/core/".
    const std::string scope = folder + "/" + m[1].str();
    auto same =
        std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.scope == scope; });
    // The first line of a room makes its record and fixes the line number that reports quote;
    // later lines only add names. The room's existence is therefore checked once. The insertion
    // may move the records, so the iterator is taken anew from it.
    if (same == rules.end()) {
      same = rules.insert(rules.end(), Rule{readme, n, "", scope, {}});
      const fs::path room = root / scope;
      if (scope.back() == '/' ? !fs::is_directory(room) : !fs::is_regular_file(room)) {
        out.push_back(Where(*same) + ": the rule's room " + scope + " does not exist");
      }
    }
    std::istringstream names(m[2].str());
    for (std::string name; names >> name;) {
      // A library lies outside the tree and cannot be looked up there. The report gives the line
      // that holds the name, which may come after the room's first.
      if (!IsLibrary(name) && !fs::exists(root / name)) {
        out.push_back(readme + ":" + std::to_string(n) + ": the rule names " + name +
                      ", which does not exist");
      }
      same->names.push_back(name);
    }
  }
  // Built only now, when the names from all lines of a room are together.
  for (Rule& r : rules) {
    r.text = "May include" +
             (r.scope.size() > folder.size() + 1 ? " in " + r.scope.substr(folder.size() + 1)
                                                 : std::string()) +
             ":";
    for (const std::string& name : r.names) r.text += " " + name;
  }
  // A README that cannot be opened yields no lines and ends up here as well.
  if (rules.empty()) out.push_back(readme + ": no rule line (\"May include: ...\")");
  return rules;
}

// The rule of the deepest room holding `file`, or none.
const Rule* RuleOf(const std::vector<Rule>& rules, const std::string& file) {
  // The scopes that hold one file are all beginnings of its path, so the longest is the deepest:
  // engine/core/bad.h (17 characters) wins over engine/core/ (12). The result points into `rules`,
  // which must not change while it is used.
  const Rule* best = nullptr;
  for (const Rule& r : rules) {
    if (Holds(r.scope, file) && (!best || r.scope.size() > best->scope.size())) best = &r;
  }
  return best;
}

}  // namespace

std::vector<std::string> Check(const fs::path& root) {
  std::vector<std::string> out;
  std::vector<std::string> folders;
  for (const fs::directory_entry& e : fs::directory_iterator(root)) {
    if (e.is_directory() && fs::is_regular_file(e.path() / "README.md")) {
      folders.push_back(e.path().filename().string());
    }
  }
  std::sort(folders.begin(), folders.end());
  std::vector<Rule> rules;
  for (const std::string& folder : folders) {
    for (Rule& r : ReadRules(root, folder, out)) rules.push_back(std::move(r));
  }
  // The libraries that some rule names; an angle include covered by none of them is left alone.
  std::vector<std::string> libraries;
  for (const Rule& r : rules) {
    for (const std::string& name : r.names) {
      if (IsLibrary(name)) libraries.push_back(name);
    }
  }

  // Only blanks may stand before the "#", so an include behind "//" does not match. The match ends
  // at the closing quote or bracket, which keeps a trailing comment out of the report.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  for (const std::string& folder : folders) {
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder)) {
      if (e.is_regular_file() && IsSource(e.path())) {
        files.push_back(e.path().lexically_relative(root).generic_string());
      }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      const Rule* rule = RuleOf(rules, file);
      // A README may have rules for some rooms only; a file outside them is not checked.
      if (!rule) continue;
      std::ifstream in(root / file);
      std::string text;
      for (int n = 1; std::getline(in, text); ++n) {
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        const bool angle = m[1] == "<";
        const std::string header = m[2];
        // A path of the tree: from its top, or (quoted) beside the including file.
        std::string target;
        // The top of the tree is tried first, for angle includes too, so a tree header in angle
        // brackets is held to the path rules.
        if (fs::is_regular_file(root / header)) {
          target = fs::path(header).lexically_normal().generic_string();
        } else if (!angle && fs::is_regular_file(root / fs::path(file).parent_path() / header)) {
          // Normalising turns game/../screens/view.h into screens/view.h, the form in which rules
          // name paths.
          target = (fs::path(file).parent_path() / header).lexically_normal().generic_string();
        }
        // Stays true for a quoted include that is found nowhere in the tree.
        bool allowed = true;
        if (!target.empty()) {
          allowed = std::any_of(rule->names.begin(), rule->names.end(),
                                [&](const std::string& name) { return Allows(name, target); });
        } else if (angle) {
          const auto covers = [&](const std::string& name) {
            return IsLibrary(name) && Covers(name, header);
          };
          allowed = std::none_of(libraries.begin(), libraries.end(), covers) ||
                    std::any_of(rule->names.begin(), rule->names.end(), covers);
        }
        if (!allowed) {
          // Drops the indentation, so that the report starts at the "#".
          std::string include = m[0].str();
          include.erase(0, include.find('#'));
          out.push_back(file + ":" + std::to_string(n) + ": " + include + " breaks the rule of " +
                        Where(*rule) + ": " + rule->text);
        }
      }
    }
  }
  return out;
}

}  // namespace include_rules
