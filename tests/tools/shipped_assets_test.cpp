// The level and palette assets that ship with the game, read through the game's loader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "puzzle/level_assets.h"
#include "tools/level_solver.h"

namespace {

constexpr int kLastLevel = 3001;
constexpr int kMinPalettes = 8;

using Position = std::vector<LevelSolver::Bottle>;

Position BottlesOf(const LevelSetting& setting) {
  Position bottles;
  for (const auto* row : {&setting.bottlesInFirstRow, &setting.bottlesInSecondRow}) {
    for (const Level& level : *row) bottles.push_back(level.volumeIndex);
  }
  return bottles;
}

class ShippedAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
    for (int level = 1; level <= kLastLevel; ++level) {
      std::optional<LevelSetting> setting = LoadLevelSetting(LevelAssetPath(level));
      levels_.push_back(setting.value_or(LevelSetting{}));
    }
    for (int palette = 0;; ++palette) {
      if (!engine::Resources::Find(PaletteAssetPath(palette))) break;
      std::optional<ColorConfig> config = LoadColorConfig(PaletteAssetPath(palette));
      palettes_.push_back(config.value_or(ColorConfig{}));
    }
  }
  static void TearDownTestSuite() {
    levels_.clear();
    palettes_.clear();
  }
  // Level n, 1-based.
  static const LevelSetting& LevelAt(int level) { return levels_[std::size_t(level - 1)]; }

  static std::vector<LevelSetting> levels_;
  static std::vector<ColorConfig> palettes_;
};

std::vector<LevelSetting> ShippedAssetsTest::levels_;
std::vector<ColorConfig> ShippedAssetsTest::palettes_;

TEST_F(ShippedAssetsTest, EveryLevelIsWellFormed) {
  for (int level = 1; level <= kLastLevel; ++level) {
    const LevelSetting& setting = LevelAt(level);
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_FALSE(setting.bottlesInFirstRow.empty()) << "missing or invalid";
    std::map<int, int> layersOf;
    int empty = 0;
    for (const auto& bottle : BottlesOf(setting)) {
      EXPECT_FALSE(LevelSolver::IsClosed(bottle)) << "starts complete";
      empty += bottle.empty();
      for (int index : bottle) ++layersOf[index];
    }
    // Every colour fills whole bottles, so the goal closes all of them.
    for (const auto& [index, layers] : layersOf) EXPECT_EQ(layers % 4, 0) << "colour " << index;
    if (level > 2) {
      EXPECT_GE(empty, 1);
      EXPECT_LE(empty, 2);
    }
  }
}

TEST_F(ShippedAssetsTest, EveryLevelIsSolvedByThePourRule) {
  for (int level = 1; level <= kLastLevel; ++level) {
    Position bottles = BottlesOf(LevelAt(level));
    LevelSolver::Result result = LevelSolver::Search(bottles, {false, 0});
    ASSERT_EQ(result.outcome, LevelSolver::Outcome::SOLVED) << "level " << level;
    for (const LevelSolver::Move& move : result.moves) {
      ASSERT_GT(LevelSolver::Pour(bottles, move), 0) << "level " << level;
    }
    EXPECT_TRUE(LevelSolver::IsWon(bottles)) << "level " << level;
  }
}

TEST_F(ShippedAssetsTest, TutorialLevelsFitTheirGuides) {
  // Level 1: two bottles, and pouring the first into the second wins.
  Position first = BottlesOf(LevelAt(1));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_GT(LevelSolver::Pour(first, {0, 1}), 0);
  EXPECT_TRUE(LevelSolver::IsWon(first));
  // Level 2: three bottles; the tutorial marks bottle 1 into bottle 2 as the one good pour
  // and every other pair as refused.
  Position second = BottlesOf(LevelAt(2));
  ASSERT_EQ(second.size(), 3u);
  for (int s = 0; s < 3; ++s) {
    for (int t = 0; t < 3; ++t) {
      if (s != t) {
        EXPECT_EQ(LevelSolver::CanPour(second, {s, t}), s == 1 && t == 2) << s << t;
      }
    }
  }
}

TEST_F(ShippedAssetsTest, DifficultyGrowsWithTheLevel) {
  // Average bottle count per band of 100 levels never drops by more than one bottle, rises
  // overall, and two-row levels come after one-row ones.
  auto averageBottles = [&](int from) {
    double sum = 0;
    for (int level = from; level < from + 100; ++level) sum += BottlesOf(LevelAt(level)).size();
    return sum / 100;
  };
  double previous = 0;
  for (int from = 1; from + 100 <= kLastLevel; from += 100) {
    double average = averageBottles(from);
    EXPECT_GE(average, previous - 1) << "levels from " << from;
    previous = std::max(previous, average);
  }
  EXPECT_GT(averageBottles(kLastLevel - 100), averageBottles(1) + 5);
  for (int level = 1; level <= 10; ++level) {
    EXPECT_TRUE(LevelAt(level).bottlesInSecondRow.empty()) << "level " << level;
  }
  EXPECT_FALSE(LevelAt(kLastLevel).bottlesInSecondRow.empty());
}

// The text levels hold the same bottles as the level assets of the same number, in the
// text reader's format: rows split at "|", bottles at ";", one digit per layer, and a final
// character that ends the text.
TEST_F(ShippedAssetsTest, TextLevelsMatchTheLevelAssets) {
  int level = 1;
  for (;; ++level) {
    engine::Result<std::string> text =
        engine::Resources::LoadText("Levels/" + std::to_string(level));
    if (!text) break;
    ASSERT_FALSE(text->empty());
    std::string body = text->substr(0, text->size() - 1);
    std::vector<std::vector<Level>> rows(2);
    std::stringstream rowStream(body);
    std::string row;
    for (std::size_t r = 0; r < 2 && std::getline(rowStream, row, '|'); ++r) {
      std::size_t start = 0;
      while (true) {
        std::size_t end = row.find(';', start);
        Level bottle;
        for (char c : row.substr(start, end - start)) bottle.volumeIndex.push_back(c - '0');
        rows[r].push_back(bottle);
        if (end == std::string::npos) break;
        start = end + 1;
      }
    }
    EXPECT_EQ(rows[0], LevelAt(level).bottlesInFirstRow) << "Levels/" << level;
    EXPECT_EQ(rows[1], LevelAt(level).bottlesInSecondRow) << "Levels/" << level;
  }
  // The text reader reads level 3 at start-up.
  EXPECT_GT(level, 3);
}

// CIE L*a*b* of an sRGB colour (D65), for judging colours the way the eye does.
struct Lab {
  double l, a, b;
};

Lab ToLab(const engine::Color& c) {
  auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Lab& p, const Lab& q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

TEST_F(ShippedAssetsTest, PalettesShowEveryLiquidClearly) {
  ASSERT_GE(palettes_.size(), std::size_t(kMinPalettes));
  int highest = 0;
  for (const LevelSetting& setting : levels_) {
    for (const auto& bottle : BottlesOf(setting)) {
      for (int index : bottle) highest = std::max(highest, index);
    }
  }
  for (std::size_t p = 0; p < palettes_.size(); ++p) {
    SCOPED_TRACE("palette " + std::to_string(p));
    const auto& colours = palettes_[p].colorList;
    ASSERT_GT(colours.size(), std::size_t(highest)) << "loads and covers every index";
    for (int i = 0; i <= highest; ++i) {
      Lab lab = ToLab(colours[std::size_t(i)]);
      EXPECT_EQ(colours[std::size_t(i)].a, 1.0f) << "colour " << i;
      // Light enough to stand out on a dark wall.
      EXPECT_GE(lab.l, 40) << "colour " << i;
      for (int j = 0; j < i; ++j) {
        // A CIE76 distance of 25 is far beyond "just noticeable" (about 2.3).
        EXPECT_GE(Distance(lab, ToLab(colours[std::size_t(j)])), 25)
            << "colours " << j << ", " << i;
      }
      // Index i is the same liquid in every palette: of the first palette's colours, its own
      // is the nearest.
      double own = Distance(lab, ToLab(palettes_[0].colorList[std::size_t(i)]));
      for (int j = 0; j <= highest; ++j) {
        EXPECT_LE(own, Distance(lab, ToLab(palettes_[0].colorList[std::size_t(j)])))
            << "colour " << i << " looks like colour " << j << " of palette 0";
      }
    }
  }
}

}  // namespace
