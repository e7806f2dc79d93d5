// The game controller and the level builder reach the screens, sounds and advertising only
// through the interfaces that the scene connects: what they ask for reaches the real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_control.h"
#include "game_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "screens/bg_manager.h"
#include "screens/profile_view.h"
#include "screens/tutorial.h"
#include "screens/ui_manager.h"

using engine::PlayerPrefs;
using game_test::GameScene;

TEST(ScreensConnection, StartUpShowsTheGuideOfTheFirstTwoLevelsAndTheStoredWall) {
  struct Case {
    int level;
    bool guide;
    Tutorial::TYPE type;
  };
  const Case cases[] = {
      {1, true, Tutorial::TYPE::TYPE1}, {2, true, Tutorial::TYPE::TYPE2}, {3, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameScene g({{"Start", 1}, {"CurrentLevel", c.level}, {"CurrentWall", 2}});
    const Tutorial* tutorial = g.game->tutorial.get();
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->gameObject()->activeSelf(), c.guide);
    if (c.guide) {
      EXPECT_EQ(tutorial->currentType, c.type);
    }
    const BGManager* wall = g.game->bgManager.get();
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->bgSpr->sprite, wall->bgList.at(2));
  }
}

TEST(ScreensConnection, LevelOneTapsLeadTheGuideThroughItsSteps) {
  GameScene g;
  g.Seconds(GameScene::kSplashSeconds);
  const Tutorial* tutorial = g.game->tutorial.get();
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->step, 0);
  g.TapBottle(0);
  EXPECT_EQ(tutorial->step, 1);
  ASSERT_TRUE(g.Settle());
  g.TapBottle(1);
  EXPECT_EQ(tutorial->step, 2);
  g.Frame();
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
}

TEST(ScreensConnection, UnlockingTheExtraBottleCountsItsAchievementWithItsSound) {
  auto g = game_test::PlayLevel(6, {{0, 0}, {0, 0}}, {}, {{"Coin", 400}});
  const AchievementData& bottles = g->game->uiManager->profileView->achieDataList.at(0);
  ASSERT_EQ(bottles.currentValue, 0);
  engine::AudioSource::TakePlayed();
  g->TapLocked();
  EXPECT_EQ(bottles.currentValue, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("UseBottles"), 1);
  const std::vector<std::string> played = engine::AudioSource::TakePlayed();
  EXPECT_NE(std::find(played.begin(), played.end(), "addTube"), played.end());
}

TEST(AdsConnection, TheExtraBottlesVideoUnlocksItOnlyWhenItsShowingCompletes) {
  auto g = game_test::PlayLevel(6, {{0, 0}, {0, 0}}, {}, {{"Coin", 50}});
  AdsControl* ads = AdsControl::Instance();
  ASSERT_TRUE(ads);
  ads->currentAdsType = AdsControl::ADS_TYPE::VIDEO;
  const int inPlay = g->BottleCount();
  g->levelGen->WatchAds();
  ads->OnVideoAdShowComplete(ads->adVideoRWUnitId, VideoShowCompletionState::SKIPPED);
  ads->OnVideoAdShowComplete(ads->adVideoRWUnitId + "-other", VideoShowCompletionState::COMPLETED);
  EXPECT_EQ(g->BottleCount(), inPlay);
  ads->OnVideoAdShowComplete(ads->adVideoRWUnitId, VideoShowCompletionState::COMPLETED);
  ASSERT_EQ(g->BottleCount(), inPlay + 1);
  EXPECT_EQ(g->Bottle(inPlay)->numberOfColorsInBottle, 0);
  EXPECT_EQ(g->game->currentCoin, 50) << "the video pays for it";
}
