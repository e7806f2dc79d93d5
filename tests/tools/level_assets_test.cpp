/*
 * Tests how levels and palettes are read, first from JSON text and then from files under the asset
 * root. The parse tests need no files: a text goes in, and a value or an empty result comes out.
 * The load tests use a fixture that points the asset root and the log sink at itself in SetUp and
 * puts the former ones back in TearDown. They can then check both the loaded value and the error
 * lines.
 */
#include "puzzle/level_assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(LevelAssetsTest, ReadsBothRowsBottomFirst) {
  auto setting =
      ParseLevelSetting(R"({"bottlesInFirstRow":[[1,2,3,4],[0],[]],"bottlesInSecondRow":[[5,5]]})");
  ASSERT_TRUE(setting);
  // A bottle is a pair of braces around its list of layers, so {{}} is an empty bottle, which
  // still counts: the first row has three.
  LevelSetting expected{{{{1, 2, 3, 4}}, {{0}}, {{}}}, {{{5, 5}}}};
  EXPECT_EQ(*setting, expected);
}

// Seven bottles in a row and a layer of 2147483647, the largest 32-bit int, are still accepted;
// RefusesInvalidLevels goes one past each.
TEST(LevelAssetsTest, AcceptsTheLimitsAndIgnoresOtherKeys) {
  auto setting = ParseLevelSetting(
      R"({"name":"x","bottlesInFirstRow":[[],[],[],[],[],[],[]],
          "bottlesInSecondRow":[[0],[0],[0],[0],[0],[0],[2147483647]]})");
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->bottlesInFirstRow.size(), 7u);
  EXPECT_EQ(setting->bottlesInSecondRow.back().volumeIndex, std::vector<int>{2147483647});
}

TEST(LevelAssetsTest, RefusesInvalidLevels) {
  // The first three texts are not a JSON object at all. Among the rest are a missing row, eight
  // bottles in a row, five layers in a bottle, and layers that are negative, fractional, quoted or
  // too large. Two empty rows are refused too, although one empty row beside a filled one is
  // accepted (see LoadsByAssetPathWithoutExtension).
  const char* cases[] = {
      "",
      "not json",
      "[]",
      R"({"bottlesInFirstRow":[[1,1]]})",
      R"({"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[[],[],[],[],[],[],[],[]],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[[0]],"bottlesInSecondRow":[[],[],[],[],[],[],[],[]]})",
      R"({"bottlesInFirstRow":[[1,2,3,4,5]],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[[-1]],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[[1.5]],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[["1"]],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[[2147483648]],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[1],"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":{"a":[1]},"bottlesInSecondRow":[]})",
      R"({"bottlesInFirstRow":[[1]],"bottlesInSecondRow":null})",
      R"({"bottlesInFirstRow":[[1]],"bottlesInSecondRow":[]} trailing)",
  };
  for (const char* json : cases) {
    // Printing the text tells which case was wrongly accepted.
    EXPECT_FALSE(ParseLevelSetting(json)) << json;
  }
}

TEST(LevelAssetsTest, ReadsPalettes) {
  // The fractions are exact in binary, so the colours can be compared without a tolerance.
  auto palette = ParseColorConfig(R"({"colorList":[[0,0.5,1,1],[0.25,0.75,0,0.5]]})");
  ASSERT_TRUE(palette);
  ASSERT_EQ(palette->colorList.size(), 2u);
  EXPECT_EQ(palette->colorList[0], engine::Color(0, 0.5f, 1, 1));
  EXPECT_EQ(palette->colorList[1], engine::Color(0.25f, 0.75f, 0, 0.5f));
}

TEST(LevelAssetsTest, RefusesInvalidPalettes) {
  const char* cases[] = {
      "{",
      R"({"colorList":[]})",
      R"({"colors":[[0,0,0,1]]})",
      R"({"colorList":[[0,0,1]]})",
      R"({"colorList":[[0,0,0,1,1]]})",
      R"({"colorList":[[0,0,1.5,1]]})",
      R"({"colorList":[[0,-0.1,1,1]]})",
      R"({"colorList":[[0,"1",1,1]]})",
      R"({"colorList":[[0,null,1,1]]})",
      R"({"colorList":"red"})",
  };
  for (const char* json : cases) {
    EXPECT_FALSE(ParseColorConfig(json)) << json;
  }
}

// Loading goes through the asset root; a fixture points it at a folder of its own and
// records the error lines.
class LevelAssetsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "LevelConfigs");
    // Must be read before SetRoot replaces it, or TearDown would have nothing to go back to.
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(folder_.string());
    // The sink holds a pointer to this fixture, so it must not stay installed after the test. The
    // text is a view and is copied into errors_ to outlast the call.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::ERROR) errors_.emplace_back(text);
    });
  }
  // GoogleTest runs this after a failed ASSERT in the test body too, so the next test finds the
  // former sink and root.
  void TearDown() override {
    engine::Log::SetSink(previousSink_);
    engine::Resources::SetRoot(previousRoot_);
  }
  // The folder part of `path` must exist already; SetUp makes only LevelConfigs. Binary mode
  // writes the text byte for byte.
  void WriteAsset(const std::string& path, const std::string& text) {
    std::ofstream(folder_ / path, std::ios::binary) << text;
  }

  // Must stay above folder_: members are initialised in the order of declaration, and folder_
  // takes its path from this one.
  test_support::ScratchDir scratch_{"level-assets-"};
  const std::filesystem::path folder_ = scratch_.path();
  std::string previousRoot_;
  engine::Log::Sink previousSink_;
  std::vector<std::string> errors_;
};

TEST_F(LevelAssetsLoadTest, LoadsByAssetPathWithoutExtension) {
  WriteAsset("LevelConfigs/Level12.json",
             R"({"bottlesInFirstRow":[[3,3],[3,3]],"bottlesInSecondRow":[]})");
  auto setting = LoadLevelSetting(LevelAssetPath(12));
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->bottlesInFirstRow.size(), 2u);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(LevelAssetsLoadTest, MissingOrInvalidAssetsLogTheirPath) {
  // This level is wrong twice, with five layers in a bottle and no second row. Level1 and
  // Palette99 are never written, so the four loads cover both missing and invalid assets.
  WriteAsset("LevelConfigs/Level2.json", R"({"bottlesInFirstRow":[[1,2,3,4,5]]})");
  WriteAsset("LevelConfigs/Palette.json", R"({"colorList":[]})");

  EXPECT_FALSE(LoadLevelSetting("LevelConfigs/Level1"));
  EXPECT_FALSE(LoadLevelSetting("LevelConfigs/Level2"));
  EXPECT_FALSE(LoadColorConfig("LevelConfigs/Palette"));
  EXPECT_FALSE(LoadColorConfig("Palettes/Palette99"));
  // Stops the test here on a wrong count, since the lines below index errors_ up to 3. One error
  // line is expected for each failed load, in the order of the calls.
  ASSERT_EQ(errors_.size(), 4u);
  EXPECT_NE(errors_[0].find("LevelConfigs/Level1"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[1].find("LevelConfigs/Level2"), std::string::npos) << errors_[1];
  EXPECT_NE(errors_[2].find("LevelConfigs/Palette"), std::string::npos) << errors_[2];
  EXPECT_NE(errors_[3].find("Palettes/Palette99"), std::string::npos) << errors_[3];
}

}  // namespace
