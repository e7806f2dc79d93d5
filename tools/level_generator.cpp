// Writes the game's level and palette assets into an assets folder:
//   LevelConfigs/Level<n>.json  levels 1 to kLevelCount
//   Levels/<n>.txt              the first kTextLevels levels again, for the text level reader
//   Palettes/Palette<i>.json    the shop's palettes
// Every level is proven solvable by LevelSolver before it is written. All randomness comes
// from fixed seeds and the engine-independent parts of <random>, so every run writes the
// same bytes.
//
// Usage: level_generator <assets folder>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "puzzle/level_assets.h"
#include "tools/level_solver.h"

namespace {

using Bottle = LevelSolver::Bottle;

constexpr int kLevelCount = 3001;
constexpr int kTextLevels = 10;
constexpr int kMaxRowSize = 7;
constexpr int kLiquids = 12;
// Text levels write one digit per layer, so their colours come from the first ten liquids.
constexpr int kTextLiquids = 10;
constexpr std::uint32_t kSeed = 0x5EEDB071u;

// Liquids by index, the same in every palette: 0 red, 1 blue, 2 yellow, 3 green, 4 purple,
// 5 orange, 6 sky blue, 7 pink, 8 lime, 9 brown, 10 white, 11 teal. Every palette keeps them
// bright enough for a dark wall and far apart from each other.
const char* const kPalettes[][kLiquids] = {
    // classic
    {"E53935", "2F6BFF", "FFE135", "2EA043", "9B4DDB", "FF8A1F", "5CD3FF", "FF7EB6", "B5E550",
     "A86B32", "E6E6E6", "138F8F"},
    // pastel
    {"FF6B6B", "6C8CFF", "FFEB7A", "3DAA5C", "C77DFF", "FFA65C", "8FE3FF", "FFA8D2", "A8F07A",
     "B07A4A", "F5F5F5", "3FB8AF"},
    // neon
    {"FF1744", "2979FF", "FFEA00", "00E676", "D500F9", "FF9100", "00E5FF", "FF5CB8", "AEEA00",
     "B0703C", "FFFFFF", "009E9E"},
    // candy
    {"F0425C", "4B7BEC", "FED330", "26DE81", "A55EEA", "FD9644", "45D9F5", "FF8FC7", "B8E994",
     "B9775A", "DFE4EA", "11998E"},
    // jewel
    {"D7263D", "3B5BDB", "F4C430", "2B9348", "8E3CCB", "F08C00", "4CC9F0", "E85D9E", "9BC53D",
     "9C6644", "CED4DA", "0F9D9A"},
    // sunset
    {"FF4B3E", "4A6CF7", "FFD166", "38B000", "A259D9", "FF8C42", "6EC6FF", "FF85A1", "C5E063",
     "B5754C", "FFF1E0", "2A9D8F"},
    // ocean
    {"E8363F", "3A86FF", "FFE066", "2BA84A", "8338EC", "FB8500", "5FB8F0", "FF99C8", "A7C957",
     "A0704A", "E0FBFC", "139A9A"},
    // retro
    {"E63946", "457BFF", "F6D743", "3FA34D", "9D4EDD", "F77F00", "72DDF7", "F78FB3", "C7E55E",
     "9C6B40", "EDEDE9", "2A8C82"},
    // fruit
    {"FF3B3F", "3D7EFF", "FFE74C", "3CB44B", "B15EFF", "FF9F1C", "48DBFB", "FF9FF3", "BADC58",
     "C0804C", "F1F2F6", "1ABC9C"},
    // sweets
    {"F25F5C", "5A7DFF", "FFE156", "4DAA57", "B266E0", "FF9B54", "7BDFF2", "F7A1C4", "B5EB5A",
     "AD7A55", "FAF3DD", "2A9D8F"},
};

// The tutorial levels. Level 1: one pour from bottle 0 into bottle 1 wins. Level 2: the only
// pour allowed at the start is bottle 1 into bottle 2, which the tutorial marks.
const std::vector<Bottle> kLevel1 = {{0, 0}, {0, 0}};
const std::vector<Bottle> kLevel2 = {{0, 0, 0}, {0, 1, 1, 1}, {1}};

// mt19937's output is fixed by the standard; the distributions are not, so draws are made
// from the raw output.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : engine_(seed) {}
  int Below(int n) { return int(engine_() % std::uint32_t(n)); }
  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(int(i))]);
  }

 private:
  std::mt19937 engine_;
};

struct Design {
  int colours;
  int empties;
};

// The difficulty curve: the number of bottles grows with the level, first in one row, from
// 7 bottles in two; from level 60 one level in five has a single empty bottle; from level
// 150 one level in three is a bottle smaller for variety; levels with hidden layers (every
// fifth) are a bottle smaller from level 10 on.
Design DesignOf(int level, Rng& rng) {
  static constexpr int kTiers[][2] = {{3, 3},    {4, 5},    {10, 6},   {20, 7},
                                      {40, 8},   {80, 9},   {150, 10}, {300, 11},
                                      {500, 12}, {800, 13}, {1200, 13}};
  int bottles = 0;
  for (const auto& [first, count] : kTiers) {
    if (level >= first) bottles = count;
  }
  if (level >= 1200 && rng.Below(6) == 0) bottles = 2 * kMaxRowSize;
  if (level >= 150 && rng.Below(3) == 0) --bottles;
  if (level >= 10 && level % 5 == 0) --bottles;
  int empties = level < 4 ? 1 : 2;
  if (level >= 60 && rng.Below(5) == 0) empties = 1;
  int colours = std::min(bottles - empties, kLiquids);
  return {colours, bottles - colours};
}

// Full bottles of shuffled layers, then the empty bottles. No bottle starts complete: the
// game counts a bottle only when a pour completes it.
std::vector<Bottle> Deal(const Design& design, int liquids, Rng& rng) {
  std::vector<int> pool(static_cast<std::size_t>(liquids));
  for (int i = 0; i < liquids; ++i) pool[std::size_t(i)] = i;
  rng.Shuffle(pool);
  std::vector<int> layers;
  for (int c = 0; c < design.colours; ++c) {
    layers.insert(layers.end(), LevelSolver::kCapacity, pool[std::size_t(c)]);
  }
  while (true) {
    rng.Shuffle(layers);
    std::vector<Bottle> bottles;
    bool complete = false;
    for (int b = 0; b < design.colours; ++b) {
      auto first = layers.begin() + b * LevelSolver::kCapacity;
      bottles.emplace_back(first, first + LevelSolver::kCapacity);
      complete = complete || LevelSolver::IsClosed(bottles.back());
    }
    if (complete) continue;
    bottles.resize(bottles.size() + std::size_t(design.empties));
    return bottles;
  }
}

struct Stats {
  std::size_t deals = 0;
  std::size_t moves = 0;
  std::size_t states = 0;
  int oneEmpty = 0;
  int levels = 0;
};

// A solvable deal for the level. Few random deals with a single empty bottle can be solved,
// so after kOneEmptyDeals tries such a level takes two empty bottles and one colour less.
std::vector<Bottle> MakeLevel(int level, Stats& stats) {
  constexpr int kOneEmptyDeals = 3000;
  Rng rng(kSeed ^ (std::uint32_t(level) * 0x9E3779B1u));
  Design design = DesignOf(level, rng);
  int liquids = level <= kTextLevels ? kTextLiquids : kLiquids;
  for (int deal = 1;; ++deal) {
    if (design.empties == 1 && deal == kOneEmptyDeals) design = {design.colours - 1, 2};
    std::vector<Bottle> bottles = Deal(design, liquids, rng);
    ++stats.deals;
    LevelSolver::Result result = LevelSolver::Search(bottles, {false, 200000});
    stats.states += result.statesExpanded;
    if (result.outcome != LevelSolver::Outcome::SOLVED) continue;
    stats.moves += result.moves.size();
    stats.oneEmpty += design.empties == 1;
    ++stats.levels;
    return bottles;
  }
}

// Two rows from 7 bottles on, the first row holding the larger half.
LevelSetting ToSetting(const std::vector<Bottle>& bottles) {
  std::size_t first = bottles.size() < 7 ? bottles.size() : (bottles.size() + 1) / 2;
  LevelSetting setting;
  for (std::size_t i = 0; i < bottles.size(); ++i) {
    (i < first ? setting.bottlesInFirstRow : setting.bottlesInSecondRow).push_back({bottles[i]});
  }
  return setting;
}

std::string RowJson(const std::vector<Level>& row) {
  std::string out = "[";
  for (std::size_t b = 0; b < row.size(); ++b) {
    out += b ? ",[" : "[";
    for (std::size_t i = 0; i < row[b].volumeIndex.size(); ++i) {
      out += (i ? "," : "") + std::to_string(row[b].volumeIndex[i]);
    }
    out += "]";
  }
  return out + "]";
}

std::string LevelJson(const LevelSetting& setting) {
  return "{\"bottlesInFirstRow\":" + RowJson(setting.bottlesInFirstRow) +
         ",\"bottlesInSecondRow\":" + RowJson(setting.bottlesInSecondRow) + "}\n";
}

// Rows separated by "|", bottles by ";", one digit per layer; the final line break ends the
// text.
std::string RowText(const std::vector<Level>& row) {
  std::string out;
  for (std::size_t b = 0; b < row.size(); ++b) {
    if (b) out += ";";
    for (int index : row[b].volumeIndex) out += char('0' + index);
  }
  return out;
}

std::string LevelText(const LevelSetting& setting) {
  std::string out = RowText(setting.bottlesInFirstRow);
  if (!setting.bottlesInSecondRow.empty()) out += "|" + RowText(setting.bottlesInSecondRow);
  return out + "\n";
}

std::string Component(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

std::string PaletteJson(const char* const (&hex)[kLiquids]) {
  std::string out = "{\"colorList\":[";
  for (int i = 0; i < kLiquids; ++i) {
    unsigned rgb = unsigned(std::stoul(hex[i], nullptr, 16));
    out += i ? ",[" : "[";
    for (int shift : {16, 8, 0}) out += Component(float((rgb >> shift) & 0xFFu) / 255.0f) + ",";
    out += "1]";
  }
  return out + "]}\n";
}

bool Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) std::cerr << "cannot write " << file.string() << "\n";
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: level_generator <assets folder>\n";
    return 2;
  }
  std::filesystem::path root(argv[1]);
  std::error_code ec;
  for (const char* folder : {"LevelConfigs", "Levels", "Palettes"}) {
    std::filesystem::create_directories(root / folder, ec);
    if (ec) {
      std::cerr << "cannot create " << (root / folder).string() << ": " << ec.message() << "\n";
      return 1;
    }
  }
  int paletteCount = int(std::size(kPalettes));
  for (int p = 0; p < paletteCount; ++p) {
    if (!Write(root / (PaletteAssetPath(p) + ".json"), PaletteJson(kPalettes[p]))) return 1;
  }

  auto started = std::chrono::steady_clock::now();
  Stats stats;
  for (int level = 1; level <= kLevelCount; ++level) {
    std::vector<Bottle> bottles = level == 1   ? kLevel1
                                  : level == 2 ? kLevel2
                                               : MakeLevel(level, stats);
    if (LevelSolver::Search(bottles, {false, 0}).outcome != LevelSolver::Outcome::SOLVED) {
      std::cerr << "level " << level << " is not solvable\n";
      return 1;
    }
    LevelSetting setting = ToSetting(bottles);
    std::string json = LevelJson(setting);
    if (ParseLevelSetting(json) != setting) {
      std::cerr << "level " << level << " does not read back\n";
      return 1;
    }
    if (!Write(root / (LevelAssetPath(level) + ".json"), json)) return 1;
    if (level <= kTextLevels &&
        !Write(root / "Levels" / (std::to_string(level) + ".txt"), LevelText(setting))) {
      return 1;
    }
    if (level % 250 == 0) {
      double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      std::fprintf(stderr,
                   "to level %d: %.1f deals, %.1f moves, %.0f states per level, %d with one "
                   "empty bottle, %.1f s\n",
                   level, double(stats.deals) / stats.levels, double(stats.moves) / stats.levels,
                   double(stats.states) / stats.levels, stats.oneEmpty, seconds);
      stats = {};
    }
  }
  std::cout << "wrote " << kLevelCount << " levels, " << kTextLevels << " text levels and "
            << paletteCount << " palettes\n";
  return 0;
}
