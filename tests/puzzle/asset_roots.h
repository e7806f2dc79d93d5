#pragma once
// Asset roots of a test's own: the shipped configuration and palettes with levels that the
// test writes, so that a test plays the boards it needs under any level number.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace puzzle_test {

// A level as the level assets write it: each row a list of bottles, each bottle its palette
// indices bottom first.
using Rows = std::vector<std::vector<int>>;

inline std::string LevelJson(const Rows& first, const Rows& second) {
  auto row = [](const Rows& r) {
    std::string s = "[";
    for (std::size_t i = 0; i < r.size(); ++i) {
      s += i ? ",[" : "[";
      for (std::size_t k = 0; k < r[i].size(); ++k) {
        s += (k ? "," : "") + std::to_string(r[i][k]);
      }
      s += "]";
    }
    return s + "]";
  };
  return "{\"bottlesInFirstRow\":" + row(first) + ",\"bottlesInSecondRow\":" + row(second) + "}";
}

// An asset root of its own: the shipped config and palettes, and the given level texts
// (by level number; a text that is not JSON makes an unreadable asset). The roots are kept in
// one scratch folder, removed when the test program ends.
inline std::string MakeAssetRoot(const std::map<int, std::string>& levels) {
  static const test_support::ScratchDir roots("bottles-assets-");
  static int serial = 0;
  namespace fs = std::filesystem;
  const fs::path root = roots / std::to_string(++serial);
  fs::create_directories(root / "LevelConfigs");
  fs::copy(fs::path(BOTTLES_ASSET_DIR) / "config", root / "config", fs::copy_options::recursive);
  fs::copy(fs::path(BOTTLES_ASSET_DIR) / "Palettes", root / "Palettes",
           fs::copy_options::recursive);
  for (const auto& [n, text] : levels) {
    std::ofstream(root / "LevelConfigs" / ("Level" + std::to_string(n) + ".json")) << text;
  }
  return root.string();
}

// An asset root whose levels 1 to `level` all hold the same level, for a test that plays
// that level number (hidden colours on 5, the extra bottle from 4, and so on).
inline std::string SingleLevelRoot(int level, const Rows& first, const Rows& second = {}) {
  std::map<int, std::string> levels;
  for (int n = 1; n <= level; ++n) levels[n] = LevelJson(first, second);
  return MakeAssetRoot(levels);
}

}  // namespace puzzle_test
