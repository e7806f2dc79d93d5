/*
 * Holds this tree to its own include rules, then tries the check on small made-up trees. CheckTree
 * writes a map of paths and texts into a fresh folder, runs the check there and hands back its
 * lines. The tests compare the whole list, so an unexpected extra report fails them as a missing
 * one does. The made-up trees start from kTree, which keeps its rules, and the tests change a copy
 * of it.
 */
#include "tests/tools/include_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

using Files = std::map<std::string, std::string>;
using Lines = std::vector<std::string>;

// The rules of this tree, as its READMEs state them.
TEST(IncludeRulesTest, EveryIncludeOfTheTreeKeepsItsFoldersRules) {
  // BOTTLES_SOURCE_DIR has to be defined when this is compiled and must be the top of the tree,
  // since the paths in the READMEs are read from there.
  const Lines broken = include_rules::Check(BOTTLES_SOURCE_DIR);
  EXPECT_TRUE(broken.empty()) << testing::PrintToString(broken);
}

// The check of a scratch tree holding `files` (path from the top: text).
Lines CheckTree(const Files& files) {
  // The folder is removed when the function returns; the lines handed back are plain strings and
  // do not need it.
  const test_support::ScratchDir root("include-rules-");
  for (const auto& [path, text] : files) {
    const std::filesystem::path p = root / path;
    // An output stream makes the file but not the folders above it.
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the check reads it.
    std::ofstream(p) << text;
  }
  return include_rules::Check(root.path());
}

// Two folders of a game and the engine below them.
const Files kTree = {
    {"engine/README.md", "# engine\n\nThe engine.\n\nMay include: engine/\n"},
    {"engine/core/log.h", "#pragma once\n#include <string>\n"},
    {"engine/draw/canvas.h", "#pragma once\n#include \"engine/core/log.h\"\n"},
    {"game/README.md", "# game\n\nIt may include the engine.\n\nMay include: engine/ game/\n"},
    {"game/board.h", "#pragma once\n#include \"engine/core/log.h\"\n"},
    {"game/board.cpp", "#include \"game/board.h\"\n\n#include <vector>\n"},
    {"screens/README.md", "May include: engine/ game/ screens/\n"},
    {"screens/view.cpp", "#include \"game/board.h\"\n"},
};

TEST(IncludeRulesTest, APlantedBadIncludeIsNamedWithItsFileLineAndRule) {
  // The unchanged tree must give no report, or the one expected below could not be put down to the
  // planted include.
  EXPECT_EQ(CheckTree(kTree), Lines{});
  Files planted = kTree;
  planted["game/board.cpp"] = "#include \"game/board.h\"\n\n#include \"screens/view.h\"\n";
  // The header has to exist: a quoted include that is found nowhere in the tree is not checked and
  // would give no report.
  planted["screens/view.h"] = "#pragma once\n";
  EXPECT_EQ(CheckTree(planted),
            (Lines{"game/board.cpp:3: #include \"screens/view.h\" breaks the rule of "
                   "game/README.md:5: May include: engine/ game/"}));
}

TEST(IncludeRulesTest, RoomsFilesAndLibrariesHaveRulesOfTheirOwn) {
  struct Case {
    const char* name;
    Files files;  // added to kTree
    // In the order of the check: first the faults of the READMEs, folder by folder, then the
    // includes by file and line.
    Lines broken;
  };
  // The library case shows both sides: <SDL.h> in game/ is reported because engine/README.md names
  // <SDL*>, while <zlib.h> passes because no rule names it. In the last case screens/ is left
  // without a rule, so its files add no reports of their own.
  const Case cases[] = {
      {"a room's rule stands in for its folder's",
       {{"engine/README.md", "May include: engine/\nMay include in core/: engine/core/\n"},
        {"engine/core/bad.h", "#include \"engine/draw/canvas.h\"\n"}},
       {"engine/core/bad.h:1: #include \"engine/draw/canvas.h\" breaks the rule of "
        "engine/README.md:2: May include in core/: engine/core/"}},
      {"a file's rule stands in for its room's",
       {{"engine/README.md",
         "May include: engine/\nMay include in core/: engine/core/\n"
         "May include in core/bad.h: engine/core/ engine/draw/canvas.h\n"},
        {"engine/core/bad.h", "#include \"engine/draw/canvas.h\"\n"}},
       {}},
      {"the lines of one room add up",
       {{"screens/README.md", "May include: engine/\nMay include: screens/\n"}},
       {"screens/view.cpp:1: #include \"game/board.h\" breaks the rule of screens/README.md:1: "
        "May include: engine/ screens/"}},
      {"a named file allows that file only",
       {{"screens/README.md", "May include: engine/ game/board.h screens/\n"},
        {"game/rules.h", "#pragma once\n"},
        {"screens/view.cpp", "#include \"game/board.h\"\n#include \"game/rules.h\"\n"}},
       {"screens/view.cpp:2: #include \"game/rules.h\" breaks the rule of screens/README.md:1: "
        "May include: engine/ game/board.h screens/"}},
      {"a quoted include beside the file is read from the file's folder",
       {{"engine/core/log.cpp", "#include \"log.h\"\n"},
        {"game/local.cpp", "  #  include \"../screens/view.h\"\n"},
        {"screens/view.h", "#pragma once\n"}},
       {"game/local.cpp:1: #  include \"../screens/view.h\" breaks the rule of "
        "game/README.md:5: May include: engine/ game/"}},
      {"a library is allowed only where a rule names it",
       {{"engine/README.md",
         "May include: engine/\nMay include in draw/: engine/ <png.h> <SDL*>\n"},
        {"engine/draw/png.cpp", "#include <png.h>\n#include <SDL_ttf.h>\n#include <zlib.h>\n"},
        {"game/art.cpp", "#include <SDL.h>\n#include <cmath>\n"}},
       {"game/art.cpp:1: #include <SDL.h> breaks the rule of game/README.md:5: "
        "May include: engine/ game/"}},
      {"an include in a comment is not an include",
       {{"game/board.cpp",
         "// #include \"screens/view.cpp\"\n/* #include \"screens/view.cpp\" */\n"}},
       {}},
      {"a README without a rule line, and a rule naming what is not there",
       {{"screens/README.md", "May include `engine/` and `game/`.\n"},
        {"game/README.md", "May include: engine/ game/ gone/\nMay include in art/: engine/\n"}},
       {"game/README.md:1: the rule names gone/, which does not exist",
        "game/README.md:2: the rule's room game/art/ does not exist",
        "screens/README.md: no rule line (\"May include: ...\")"}},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure, which would otherwise show only the line in this loop.
    SCOPED_TRACE(c.name);
    Files files = kTree;
    // A path that kTree already has is replaced, not extended. A case's README is thus the whole
    // README, and the line numbers expected in its reports count from its own first line.
    for (const auto& [path, text] : c.files) files[path] = text;
    EXPECT_EQ(CheckTree(files), c.broken);
  }
}

}  // namespace
