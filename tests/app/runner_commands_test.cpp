// The runner's game commands, through the game executable: tap-bottle, tap-locked and settle
// read their arguments, act on the bottles in play, and end a run with status 2 and the line
// when they cannot. Bad options end it the same way: an asset folder without levels, and
// lines and options far too long, which the message quotes cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/app/game_process_test.h"

namespace {

using nlohmann::json;

// Each test plays a script in a child process and judges the run by its exit status, its error
// text and the JSON it dumps.
class RunnerCommandsTest : public GameProcessTest {
 protected:
  // The level is chosen through the stored CurrentLevel value, and messages about the script name
  // its source as -.
  ChildResult Run(int level, const std::string& script) {
    return RunChild({kBottles, "--headless", "--data-dir", DataDir(), "--pref", "Start=1", "--pref",
                     "CurrentLevel=" + std::to_string(level)},
                    dir_, script);
  }
  // The dumps of a run, one JSON object a line.
  static std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    size_t at = 0;
    while (at < out.size()) {
      size_t end = out.find('\n', at);
      if (end == std::string::npos) end = out.size();
      // With exceptions off, a malformed line becomes a discarded value instead of a throw, so the
      // number of dumps still matches the number of lines.
      dumps.push_back(json::parse(out.substr(at, end - at), nullptr, false));
      at = end + 1;
    }
    return dumps;
  }
};

TEST_F(RunnerCommandsTest, BadLinesAndCommandsThatCannotActEndTheRunWithTheirLine) {
  const struct {
    int level;
    const char* script;
    const char* message;
  } cases[] = {
      {1, "tap-bottle\n",
       "bottles: script -, line 1: tap-bottle takes a bottle index: tap-bottle I"},
      {1, "tap-bottle 1 2\n",
       "bottles: script -, line 1: tap-bottle takes a bottle index: tap-bottle I"},
      {1, "tap-bottle -1\n",
       "bottles: script -, line 1: tap-bottle takes a bottle index: tap-bottle I"},
      {1, "tap-bottle 1001\n",
       "bottles: script -, line 1: tap-bottle takes a bottle index: tap-bottle I"},
      {1, "tap-bottle 1.5\n",
       "bottles: script -, line 1: tap-bottle takes a bottle index: tap-bottle I"},
      {1, "# level 1\ntap-locked now\n", "bottles: script -, line 2: tap-locked takes no argument"},
      {1, "settle 5\n", "bottles: script -, line 1: settle takes no argument"},
      {1, "frames 150\ntap-bottle 2\n", "bottles: line 2: there is no bottle 2"},
      {1, "frames 150\ntap-locked\n", "bottles: line 2: there is no locked bottle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ChildResult r = Run(c.level, c.script);
    EXPECT_EQ(r.status, 2);
    // Other text may surround the message in the error output, but the added newline requires that
    // the message ends its line.
    EXPECT_NE(r.err.find(std::string(c.message) + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(RunnerCommandsTest, APourByTapsSettlesWithTheLayersMoved) {
  // Level 1 starts with two layers in each of two bottles. The first dump gives the counts and the
  // time to compare with; settle holds back the second until the pour has ended.
  ChildResult r = Run(1, "frames 150\ndump\ntap-bottle 0\nframes 3\ntap-bottle 1\nsettle\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<json> dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 2u);
  ASSERT_EQ(dumps[0]["bottles"].size(), 2u);
  EXPECT_EQ(dumps[0]["bottles"][0]["count"], 2);
  EXPECT_EQ(dumps[0]["bottles"][1]["count"], 2);
  const json& after = dumps[1]["bottles"];
  EXPECT_EQ(after[0]["count"], 0);
  EXPECT_EQ(after[1]["count"], 4);
  // Nothing moves, waits or pours any more: the source is idle, the full bottle finished.
  EXPECT_EQ(after[0]["state"], 1);
  EXPECT_EQ(after[1]["state"], 9);
  // The settle ran no longer than the pour needed.
  EXPECT_LT(dumps[1]["time"].get<double>() - dumps[0]["time"].get<double>(), 5.0);
}

TEST_F(RunnerCommandsTest, ATapOnTheLockedBottleWithoutCoinsOpensTheWarning) {
  // Level 12 has a locked bottle, and the run is given no coins, so the tap leaves it locked. The
  // 30 frames let the warning view open before the dump.
  ChildResult r = Run(12, "frames 150\ntap-locked\nframes 30\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<json> dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_FALSE(dumps[0]["locked"].is_null());
  EXPECT_EQ(dumps[0]["views"]["warningView"], true);
}

TEST_F(RunnerCommandsTest, AnAssetFolderWithoutLevelsIsABadOption) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ + "/nolevels/config");
  fs::copy(BOTTLES_ASSET_DIR "/config", dir_ + "/nolevels/config", fs::copy_options::recursive);
  // This folder holds one level and no config, and is still accepted: what counts is the level.
  // The nolevels folder is the reverse and is refused.
  fs::create_directories(dir_ + "/levels/LevelConfigs");
  fs::copy_file(BOTTLES_ASSET_DIR "/LevelConfigs/Level1.json",
                dir_ + "/levels/LevelConfigs/Level1.json");
  std::ofstream(dir_ + "/file") << "{}";
  const std::string bad = "bottles: option --assets needs a directory of the game's assets: ";
  const struct {
    std::string dir;
    std::string message;  // "" when the folder will do
  } cases[] = {
      {dir_ + "/missing", bad + dir_ + "/missing is not a directory"},
      {dir_ + "/file", bad + dir_ + "/file is not a directory"},
      {dir_ + "/nolevels", bad + dir_ + "/nolevels holds no level (LevelConfigs/Level1)"},
      {dir_ + "/levels", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    ChildResult r = RunChild({kBottles, "--headless", "--data-dir", DataDir(), "--assets", c.dir},
                             dir_, "frames 1\ndump\n");
    if (c.message.empty()) {
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(Dumps(r.out).at(0)["bottles"].size(), 2u);
      continue;
    }
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The comparison runs from the first "bottles: " to the end, so earlier text is allowed but
    // nothing may follow the message.
    const size_t at = r.err.find("bottles: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.substr(at), c.message + "\n");
  }
}

TEST_F(RunnerCommandsTest, AVeryLongLineOrOptionIsQuotedCutInTheMessage) {
  // A line of a megabyte; an option as long as one argument may be (128 KiB on Linux).
  const std::string line(1 << 20, 'x');
  const std::string option(100'000, 'y');
  // A quote keeps 200 bytes and then gives the full length. For the options that includes the
  // prefix, K= or --, so 198 of the y's are left, and 2 + 100000 makes 100002 bytes.
  const std::string cut200x = std::string(200, 'x') + "... [cut, 1048576 bytes in all]";
  const struct {
    std::vector<std::string> args;
    std::string script;
    std::string message;
  } cases[] = {
      {{},
       "frames 1\n" + line + "\n",
       "bottles: script -, line 2: unknown command \"" + cut200x + "\"\n"},
      {{},
       "click " + line + "\n",
       "bottles: line 1: no button named \"" + cut200x + "\" can be pressed\n"},
      {{"--pref", "K=" + option},
       "",
       "bottles: option --pref needs KEY=VALUE with an integer value: K=" + std::string(198, 'y') +
           "... [cut, 100002 bytes in all]\n"},
      {{"--" + option},
       "",
       "bottles: unknown option --" + std::string(198, 'y') + "... [cut, 100002 bytes in all]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 60));
    std::vector<std::string> args{kBottles, "--headless", "--data-dir", DataDir()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ChildResult r = RunChild(args, dir_, c.script);
    EXPECT_EQ(r.status, 2);
    // The long text may not appear in full anywhere in the error output, including the part before
    // the message.
    EXPECT_LT(r.err.size(), 2000u);
    const size_t at = r.err.find("bottles: ");
    ASSERT_NE(at, std::string::npos) << r.err.substr(0, 500);
    EXPECT_EQ(r.err.substr(at), c.message);
  }
}

}  // namespace
