// Numbers at their limits: the coin balance at and near the largest 32-bit value through every
// way of gaining coins, and the level number at its largest value and below 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "ads/reward.h"
#include "game_test_scene.h"
#include "screens/achie_view.h"
#include "screens/finish_view.h"
#include "screens/game_view.h"
#include "screens/profile_view.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using game_test::GameScene;
using game_test::LevelJson;
using game_test::MakeAssetRoot;
using game_test::Rows;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
const char* const kCapLine =
    "Coin balance reaches its largest value 2147483647; gains beyond it are not counted";

int CountLogged(const GameScene& g, LogLevel level, const std::string& line) {
  int n = 0;
  for (const auto& [l, text] : g.logged) n += l == level && text == line;
  return n;
}

std::string GameLabel(const GameScene& g) { return g.game->uiManager->gameView->coinTxt->text; }
std::string ShopLabel(const GameScene& g) { return g.game->uiManager->shopView->coinTxt->text; }

// Each way the player gains coins, with its amount.
struct Way {
  const char* name;
  int gain;
  std::function<void(GameScene&)> gainCoins;
};

const Way kWays[] = {
    {"level-complete continue", FinishView::CONTINUE_REWARD,
     [](GameScene& g) { g.game->uiManager->finishView->NextLevel(); }},
    {"level-complete bonus", FinishView::BONUS_REWARD,
     [](GameScene& g) { g.game->uiManager->finishView->AddBonusCoinCB(); }},
    {"achievement popup", 1500,
     [](GameScene& g) {
       AchievementData restarts;
       restarts.achieID = 4;
       restarts.bonusCoin = 1500;
       restarts.maxValue = 20;
       restarts.currentValue = 20;
       AchieView* popup = g.game->uiManager->profileView->achieView.get();
       popup->InitView(restarts);
       popup->ShowView();
     }},
    {"shop video", ShopView::VIDEO_REWARD,
     [](GameScene& g) { g.game->uiManager->shopView->EarnReward(Reward{}); }},
    {"coin pack", 50000, [](GameScene& g) { g.game->AddCoin(50000); }},
};

}  // namespace

TEST(Limits, CoinGainsSaturateAtTheLargestBalanceThroughEveryWay) {
  for (const Way& way : kWays) {
    for (int64_t below : {int64_t{0}, int64_t{1}, int64_t{way.gain} - 1, int64_t{way.gain},
                          int64_t{way.gain} + 1}) {
      const int32_t start = static_cast<int32_t>(kMax - below);
      const int32_t want = static_cast<int32_t>(std::min<int64_t>(int64_t{start} + way.gain, kMax));
      SCOPED_TRACE(std::string(way.name) + " from " + std::to_string(start));
      GameScene g({{"Start", 1}, {"Coin", start}});
      way.gainCoins(g);
      // The labels count up without passing the cap or wrapping, whenever the gain lands.
      for (int frame = 0; frame < 4 * 60; ++frame) {
        g.Frame();
        const long long shown = std::stoll(GameLabel(g));
        ASSERT_GE(shown, start);
        ASSERT_LE(shown, want);
      }
      EXPECT_EQ(g.game->currentCoin, want);
      EXPECT_EQ(PlayerPrefs::GetInt("Coin"), want);
      EXPECT_EQ(GameLabel(g), std::to_string(want));
      EXPECT_EQ(ShopLabel(g), std::to_string(want));
      EXPECT_EQ(CountLogged(g, LogLevel::WARNING, kCapLine),
                int64_t{start} + way.gain > kMax ? 1 : 0);
    }
  }
}

TEST(Limits, GainsTogetherAtTheCapWarnOnceAndAPaymentBetweenThemCounts) {
  {
    GameScene g({{"Start", 1}, {"Coin", kMax}});
    g.game->AddCoin(20);
    g.game->AddCoin(kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax);
    g.Seconds(1.2f);
    g.game->AddCoin(250);
    g.Seconds(1.2f);
    EXPECT_EQ(g.game->currentCoin, kMax);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax);
    EXPECT_EQ(CountLogged(g, LogLevel::WARNING, kCapLine), 1);
  }
  {
    // 250 on top of kMax - 100 stores the cap; a payment of 400 made meanwhile comes off the
    // whole sum, not off the capped store.
    GameScene g({{"Start", 1}, {"Coin", kMax - 100}});
    g.game->AddCoin(250);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax);
    g.Seconds(0.3f);
    g.game->SubCoin(400);
    EXPECT_EQ(g.game->currentCoin, kMax - 500);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax - 250);
    g.Seconds(1.0f);
    EXPECT_EQ(g.game->currentCoin, kMax - 250);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax - 250);
  }
}

// The level number: winning at the largest value keeps it (the one shipped level plays again),
// one below it reaches it, and a stored level below 1 plays level 1. A win pours, completes the
// bottle and, with the largest balance, the continue button leaves the balance at the cap.
TEST(Limits, TheLevelNumberStaysInRangeAtBothEnds) {
  const Rows board{{0, 0, 0}, {0}};
  const struct {
    int32_t stored;
    int32_t played;
    int32_t afterWin;  // 0: no win played
    const char* warning;
  } cases[] = {
      {kMax, kMax, kMax, "Level 2147483647 is the last level number; it is played again"},
      {kMax - 1, kMax - 1, kMax, ""},
      {0, 1, 0, "CurrentLevel 0 is below 1; level 1 is played"},
      {-1, 1, 0, "CurrentLevel -1 is below 1; level 1 is played"},
      {kMin, 1, 0, "CurrentLevel -2147483648 is below 1; level 1 is played"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stored level " + std::to_string(c.stored));
    GameScene g({{"Start", 1}, {"Coin", kMax}, {"CurrentLevel", c.stored}},
                MakeAssetRoot({{1, LevelJson(board, {})}}));
    g.Seconds(GameScene::kSplashSeconds);
    EXPECT_EQ(g.game->currentLv, c.played);
    EXPECT_EQ(LevelGenerator::AssetLevelFor(c.stored), 1);
    EXPECT_EQ(g.Layers(0), board[0]);
    EXPECT_EQ(g.Layers(1), board[1]);
    if (c.afterWin != 0) {
      g.TapBottle(1);
      ASSERT_TRUE(g.Settle());
      g.TapBottle(0);
      ASSERT_TRUE(g.Settle());
      EXPECT_EQ(g.Bottle(0)->currentState, BOTTLE_STATE::FINISH);
      g.Seconds(2.0f);
      EXPECT_EQ(g.game->currentLv, c.afterWin);
      EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.afterWin);
      EXPECT_TRUE(g.game->uiManager->finishView->canvasGroup->interactable);
      g.game->uiManager->finishView->NextLevel();
      g.Seconds(1.5f);
      EXPECT_EQ(g.game->currentLv, c.afterWin);
      EXPECT_EQ(g.Layers(0), board[0]);
      EXPECT_EQ(g.game->currentCoin, kMax);
      EXPECT_EQ(PlayerPrefs::GetInt("Coin"), kMax);
    }
    if (std::string(c.warning).empty()) {
      EXPECT_FALSE(g.Logged(LogLevel::WARNING, "level"));
    } else {
      EXPECT_EQ(CountLogged(g, LogLevel::WARNING, c.warning), 1);
    }
  }
}

TEST(Limits, EveryLevelNumberMapsToAShippedLevel) {
  engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  const int count = LevelGenerator::ShippedLevelCount();
  ASSERT_GT(count, 1);
  for (int32_t level : {kMin, kMin + 1, -1, 0, 1, count, count + 1, kMax - 1, kMax}) {
    const int asset = LevelGenerator::AssetLevelFor(level);
    EXPECT_GE(asset, 1) << level;
    EXPECT_LE(asset, count) << level;
  }
  EXPECT_EQ(LevelGenerator::AssetLevelFor(count + 1), 1);
  EXPECT_EQ(LevelGenerator::AssetLevelFor(0), count);
}
