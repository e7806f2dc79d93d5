// The rewarded videos through the game executable, as a script plays them with the buttons:
// the hint by video opens the hint panel once the video has run to its end, and the shop's
// video adds 250 coins; the dump's "ads" tells what the placeholders show meanwhile.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/app/game_process_test.h"

namespace {

using nlohmann::json;

class AdsScriptTest : public GameProcessTest {};

TEST_F(AdsScriptTest, TheHintAndTheShopsCoinsArePaidAfterTheirVideos) {
  const std::string script =
      "seconds 3\n"
      "click HintVideoButton\n"
      "seconds 15\n"
      "dump\n"
      "seconds 16\n"
      "dump\n"
      "click HintOkButton\n"
      "seconds 1\n"
      "click ShopButton\n"
      "seconds 1\n"
      "click ShopVideoButton\n"
      "seconds 10\n"
      "click AdCloseButton\n"
      "seconds 3\n"
      "dump\n"
      "click ShopVideoButton\n"
      "seconds 33\n"
      "dump\n";
  ChildResult r = RunChild({kBottles, "--headless", "--data-dir", DataDir(), "--pref", "Start=1",
                            "--pref", "CurrentLevel=4", "--pref", "Coin=100"},
                           dir_, script);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<json> dumps;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);)
    dumps.push_back(json::parse(line, nullptr, false));
  ASSERT_EQ(dumps.size(), 4u) << r.out;

  // Half-way through the hint's video: the placeholder covers the game and counts down.
  const json& mid = dumps[0];
  EXPECT_TRUE(mid["ads"]["showing"].get<bool>());
  EXPECT_FALSE(mid["ads"]["bannerShown"].get<bool>());
  EXPECT_EQ(mid["ads"]["fullScreen"]["kind"], "REWARDED");
  EXPECT_NEAR(mid["ads"]["fullScreen"]["progress"].get<double>(), 0.5, 0.01);
  EXPECT_EQ(mid["ads"]["fullScreen"]["secondsLeft"], 15);
  EXPECT_TRUE(mid["ads"]["rewardPending"].get<bool>());
  EXPECT_FALSE(mid["views"]["hintView"].get<bool>());

  // At its end the hint panel opens; no coins are paid for it.
  EXPECT_FALSE(dumps[1]["ads"]["showing"].get<bool>());
  EXPECT_TRUE(dumps[1]["views"]["hintView"].get<bool>());
  EXPECT_EQ(dumps[1]["coins"], 100);

  // The shop's video closed early pays nothing; watched to its end it pays 250 coins (counted
  // up over a second).
  EXPECT_TRUE(dumps[2]["views"]["shopView"].get<bool>());
  EXPECT_FALSE(dumps[2]["ads"]["showing"].get<bool>());
  EXPECT_EQ(dumps[2]["coins"], 100);
  EXPECT_EQ(dumps[3]["coins"], 350);
  EXPECT_EQ(dumps[3]["prefs"]["Coin"], 350);
  EXPECT_EQ(dumps[3]["prefs"]["removeAds"], 1);
}

}  // namespace
