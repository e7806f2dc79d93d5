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
#include "tests/platform/ads_sdk/fakes/scripted_video_network.h"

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

// The level builder's rewarded video on a scripted video network that the scene's front is
// switched to: it unlocks the extra bottle once, for a completed showing of the rewarded unit.
TEST(AdsConnection, TheExtraBottlesVideoUnlocksItOnlyWhenItsShowingCompletes) {
  using State = engine::ads::VideoShowCompletionState;
  auto g = game_test::PlayLevel(6, {{0, 0}, {0, 0}}, {}, {{"Coin", 50}});
  AdsControl* ads = AdsControl::Instance();
  ASSERT_TRUE(ads);
  auto video = std::make_shared<ads_fakes::ScriptedVideoNetwork>();
  video->initialized = true;
  video->finishShows = false;
  ads->videoNetwork = video;
  ads->currentAdsType = AdsControl::ADS_TYPE::VIDEO;
  const int inPlay = g->BottleCount();
  const std::string unit = ads->adVideoRWUnitId;

  g->levelGen->WatchAds();
  video->CompleteShow(unit + "-other", State::COMPLETED);
  video->CompleteShow(unit, State::SKIPPED);
  video->CompleteShow(unit, State::COMPLETED);  // late: that showing was skipped
  g->Frames(2);
  EXPECT_EQ(g->BottleCount(), inPlay);

  video->showFailures[unit] = {engine::ads::VideoShowError::NOT_READY, "Not loaded."};
  g->levelGen->WatchAds();
  video->CompleteShow(unit, State::COMPLETED);  // after the failure: not that showing's
  g->Frames(2);
  EXPECT_EQ(g->BottleCount(), inPlay);
  video->showFailures.clear();

  g->levelGen->WatchAds();
  video->CompleteShow(unit, State::COMPLETED);
  video->CompleteShow(unit, State::COMPLETED);  // a second report of the same showing
  g->Frames(2);
  ASSERT_EQ(g->BottleCount(), inPlay + 1);
  EXPECT_EQ(g->Bottle(inPlay)->numberOfColorsInBottle, 0);
  EXPECT_TRUE(g->game->LockedBottleCenter().has_value()) << "the next locked bottle is offered";
  EXPECT_EQ(g->game->currentCoin, 50) << "the video pays for it";
  EXPECT_EQ(video->showCalls, (std::vector<std::string>{unit, unit, unit}));
}
