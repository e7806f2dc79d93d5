// The runner's game commands, through the game executable: tap-bottle, tap-locked and settle
// read their arguments, act on the bottles in play, and end a run with status 2 and the line
// when they cannot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/app/game_process_test.h"

namespace {

using nlohmann::json;

class RunnerCommandsTest : public GameProcessTest {
 protected:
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
    EXPECT_NE(r.err.find(std::string(c.message) + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(RunnerCommandsTest, APourByTapsSettlesWithTheLayersMoved) {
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
  ChildResult r = Run(12, "frames 150\ntap-locked\nframes 30\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<json> dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_FALSE(dumps[0]["locked"].is_null());
  EXPECT_EQ(dumps[0]["views"]["warningView"], true);
}

}  // namespace
