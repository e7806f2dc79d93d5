#include <gtest/gtest.h>

#include "game_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "puzzle/level_assets.h"
#include "screens/achie_view.h"
#include "screens/finish_view.h"
#include "screens/game_view.h"
#include "screens/profile_view.h"
#include "screens/ui_manager.h"

using engine::PlayerPrefs;
using game_test::GameScene;
using game_test::LevelJson;
using game_test::MakeAssetRoot;
using game_test::PlayLevel;
using game_test::Rows;

TEST(GameManagerStartUp, FirstRunStoresTheDefaultsOnceAndBuildsLevelOne) {
  GameScene g;
  EXPECT_EQ(PlayerPrefs::GetInt("Start"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Bottle0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Wall0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Palette0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Undo"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 200);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 1);
  EXPECT_EQ(g.game->currentLv, 1);
  EXPECT_EQ(g.game->currentCoin, 200);
  EXPECT_EQ(g.game->currentState, GAME_STATE::WAIT);
  auto level1 = LoadLevelSetting(LevelAssetPath(1));
  ASSERT_TRUE(level1);
  EXPECT_EQ(g.BottleCount(), static_cast<int>(level1->bottlesInFirstRow.size()));

  // A later rebuild runs the defaults again but writes nothing over the player's values.
  PlayerPrefs::SetInt("Coin", 7);
  // Both values differ from the defaults 200 and 4, so a second write of either one would show.
  PlayerPrefs::SetInt("Undo", 1);
  g.game->ReplayGame();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("Undo"), 1);
}

TEST(GameManagerStartUp, StartWithoutCurrentLevelStartsAtLevelOneAndKeepsTheStore) {
  // The stored "Start" marks a player who has run before, so the first-run defaults stay
  // unwritten; only the absent "CurrentLevel" is filled in.
  GameScene g({{"Start", 1}, {"Coin", 55}});
  EXPECT_EQ(g.game->currentLv, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 1);
  EXPECT_EQ(g.game->currentCoin, 55);
  EXPECT_FALSE(PlayerPrefs::HasKey("Undo"));
  EXPECT_FALSE(PlayerPrefs::HasKey("Bottle0"));
}

TEST(GameManagerStartUp, HiddenModeOnEveryFifthLevelOnly) {
  const std::pair<int, bool> cases[] = {{4, false}, {5, true}, {6, false}, {10, true}, {11, false}};
  for (auto [level, hidden] : cases) {
    GameScene g({{"Start", 1}, {"CurrentLevel", level}});
    EXPECT_EQ(g.game->hidenLevelMode, hidden) << "level " << level;
  }
}

TEST(GameManagerFlow, MilestoneTable) {
  // The level reached is the level won plus one.
  const std::pair<int, int> cases[] = {{10 + 1, 1},    {50 + 1, 2},    {100 + 1, 3}, {200 + 1, 5},
                                       {3000 + 1, 10}, {3001 + 1, -1}, {9 + 1, -1},  {11 + 1, -1}};
  for (auto [reached, entry] : cases) {
    EXPECT_EQ(GameManager::MilestoneEntry(reached), entry) << "level reached " << reached;
  }
}

TEST(GameManagerFlow, LevelWonStoresTheNextLevelAfterHalfASecond) {
  GameScene g({{"Start", 1}, {"CurrentLevel", 9}});
  // Setting the state and starting the coroutine by hand skips the pouring, so the clock below
  // measures this coroutine alone.
  g.game->currentState = GAME_STATE::FINISH;
  g.game->StartCoroutine(g.game->ShowFinishLevelIE());
  // The checks at 0.45 s and about 0.55 s lie on both sides of the half second, with room for the
  // 1/60 s frames.
  g.Seconds(0.45f);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 9);
  g.Seconds(0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 10);
  EXPECT_EQ(g.game->currentLv, 10);

  // Taps on bottles do nothing while the level counts as won.
  g.TapBottle(0);
  EXPECT_EQ(g.Bottle(0)->currentState, BOTTLE_STATE::IDLE);
  EXPECT_FALSE(g.game->firstBottle);

  // The level is now 10, a multiple of five, so moving on must also switch hidden mode on.
  g.game->NextLevel();
  EXPECT_EQ(g.game->currentState, GAME_STATE::WAIT);
  EXPECT_TRUE(g.game->hidenLevelMode);
}

TEST(GameManagerFlow, LevelsBeyondTheLastShippedCycle) {
  const int shipped = LevelGenerator::ShippedLevelCount();
  ASSERT_GT(shipped, 30);
  const std::pair<int, int> cases[] = {
      {1, 1}, {shipped, shipped}, {shipped + 1, 1}, {2 * shipped + 3, 3}, {0, shipped}};
  for (auto [level, asset] : cases) {
    EXPECT_EQ(LevelGenerator::AssetLevelFor(level), asset) << "level " << level;
  }

  GameScene g({{"Start", 1}, {"CurrentLevel", shipped + 2}});
  auto level2 = LoadLevelSetting(LevelAssetPath(2));
  ASSERT_TRUE(level2);
  EXPECT_EQ(g.levelGen->currentLevel, *level2);
  EXPECT_EQ(g.game->currentLv, shipped + 2);
}

TEST(GameManagerFlow, UnreadableLevelIsLoggedAndTheNextOnePlays) {
  // Level 1 has two bottles and level 3 has three, so the count below tells which of them replaced
  // the unreadable level 2.
  const std::string level1 = LevelJson({{0, 0}, {0, 0}}, {});
  const std::string level3 = LevelJson({{1, 1}, {1, 1}, {}}, {});
  std::string root = MakeAssetRoot({{1, level1}, {2, "{not json"}, {3, level3}});
  GameScene g({{"Start", 1}, {"CurrentLevel", 2}}, root);
  EXPECT_TRUE(g.Logged(engine::LogLevel::ERROR, "LevelConfigs/Level2"));
  EXPECT_EQ(g.BottleCount(), 3);
  EXPECT_EQ(g.levelGen->numberBottleWin, 1);
  // The player's level number stays 2 even though the layout of level 3 is on the board.
  EXPECT_EQ(g.game->currentLv, 2);
}

TEST(GameManagerFlow, NoLevelAssetAtAllBuildsAnEmptyBoard) {
  std::string root = MakeAssetRoot({});
  GameScene g({}, root);
  EXPECT_TRUE(g.Logged(engine::LogLevel::ERROR, "LevelConfigs/Level1"));
  EXPECT_EQ(g.BottleCount(), 0);
  // Nothing is checked after these frames; the test passes if updating a scene without bottles
  // gets through them.
  g.Frames(3);
}

TEST(GameManagerFlow, StoredPaletteOutsideThePalettesFallsBackToPaletteZero) {
  auto palette0 = LoadColorConfig(PaletteAssetPath(0));
  ASSERT_TRUE(palette0);
  // One value below the range and one far above it, so both bounds are covered.
  for (int stored : {-1, 999}) {
    GameScene g({{"Start", 1}, {"CurrentPalette", stored}});
    EXPECT_TRUE(g.Logged(engine::LogLevel::WARNING, "CurrentPalette"));
    EXPECT_EQ(g.levelGen->currentColorConfig.colorList, palette0->colorList);
  }
}

namespace {

// Wins a one-move level: bottle 0 into bottle 1 closes the only bottle of the goal.
void WinOneMoveLevel(GameScene& g) {
  // The first tap picks bottle 0, and Settle lets its movement end before the second tap pours. A
  // failed ASSERT_TRUE leaves only this helper, not the test that called it.
  g.TapBottle(0);
  ASSERT_TRUE(g.Settle());
  g.TapBottle(1);
  ASSERT_TRUE(g.RunUntil([&] { return g.game->currentState == GAME_STATE::FINISH; }, 10));
}

}  // namespace

TEST(GameManagerFlow, WinShowsTheLevelCompleteScreenOrAtAMilestoneThePopup) {
  // Winning 9 reaches level 10, which has no milestone entry; winning 10 reaches 11, which has
  // entry 1.
  for (int level : {9, 10}) {
    SCOPED_TRACE(level);
    auto g = game_test::PlayLevel(level, {{0, 0}, {0, 0}});
    WinOneMoveLevel(*g);
    FinishView* finish = g->game->uiManager->finishView.get();
    AchieView* popup = g->game->uiManager->profileView->achieView.get();
    // Time counts from the frame that reached FINISH: the finish screen is still hidden after 1.4
    // s, and the right screen must be up by 1.7 s.
    g->Seconds(1.4f);
    EXPECT_FALSE(finish->isShow);
    g->Seconds(0.3f);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), level + 1);
    if (level == 9) {
      EXPECT_TRUE(finish->isShow);
      EXPECT_FALSE(popup->isShow);
    } else {
      EXPECT_FALSE(finish->isShow);
      EXPECT_TRUE(popup->isShow);
      EXPECT_EQ(popup->currentAchieData.achieID, 1);
    }
  }
}

// The restart counter can reach its goal while the level-won sequence runs: the 20th replay
// pressed before the level has advanced (its popup shows first, the milestone's half a second
// later) or while the milestone popup of level 10 shows. Each popup pays its own bonus once,
// and the level-complete screen opens once, with its win sound, for the level won.
TEST(GameManagerFlow, OverlappingPopupsEachPayTheirOwnBonusAndTheScreenOpensOnce) {
  for (float replayAfter : {0.2f, 1.0f, 2.1f}) {
    SCOPED_TRACE(replayAfter);
    auto g = game_test::PlayLevel(10, {{0, 0}, {0, 0}}, {}, {{"Coin", 0}, {"RestartNumber", 19}});
    ProfileView* profile = g->game->uiManager->profileView.get();
    AchievementData& restarts = profile->achieDataList[4];
    ASSERT_EQ(restarts.currentValue, restarts.maxValue - 1);
    restarts.bonusCoin = 150;  // unlike the milestone's, so that each bonus shows in the sum
    const int bonuses = profile->achieDataList[1].bonusCoin + restarts.bonusCoin;
    ASSERT_EQ(profile->achieDataList[1].bonusCoin, 100);
    FinishView* finish = g->game->uiManager->finishView.get();
    AchieView* popup = profile->achieView.get();

    WinOneMoveLevel(*g);
    engine::AudioSource::TakePlayed();
    g->Seconds(replayAfter);
    g->game->uiManager->gameView->Replay();
    int opened = 0;
    int winSounds = 0;
    bool shown = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
      g->Frame();
      if (finish->isShow && !shown) ++opened;
      shown = finish->isShow;
      for (const std::string& played : engine::AudioSource::TakePlayed()) {
        if (played == "gameWin") ++winSounds;
      }
    }
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(winSounds, 1);
    EXPECT_FALSE(popup->isShow);
    EXPECT_EQ(g->game->currentCoin, bonuses);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), bonuses);

    finish->NextLevel();
    g->Seconds(1.5f);
    EXPECT_EQ(g->game->currentCoin, bonuses + FinishView::CONTINUE_REWARD);
    EXPECT_EQ(g->game->currentLv, 11);
  }
}

TEST(GameManagerFlow, ReplayCountsRestartsUpToTheMaximum) {
  auto g = game_test::PlayLevel(6, {{0, 0}, {0, 0}});
  // This is a reference into the view's own list, so it sees the changes ReplayGame makes.
  AchievementData& restarts = g->game->uiManager->profileView->achieDataList[4];
  restarts.currentValue = restarts.maxValue - 1;
  g->game->ReplayGame();
  EXPECT_EQ(PlayerPrefs::GetInt("RestartNumber"), restarts.maxValue);
  // With the key removed, any write by the next replay would bring it back, which shows that a
  // full counter is no longer stored.
  PlayerPrefs::DeleteKey("RestartNumber");
  g->game->ReplayGame();
  EXPECT_FALSE(PlayerPrefs::HasKey("RestartNumber"));
  EXPECT_EQ(restarts.currentValue, restarts.maxValue);
  g->Frame();
  EXPECT_EQ(g->BottleCount(), 2);
  EXPECT_EQ(g->game->currentState, GAME_STATE::WAIT);
}

TEST(GameManagerStartUp, BoosterPanelFromLevelFourAtStartUpOnly) {
  std::string root = MakeAssetRoot({{1, LevelJson({{0}}, {})},
                                    {2, LevelJson({{0}}, {})},
                                    {3, LevelJson({{0}}, {})},
                                    {4, LevelJson({{0}}, {})}});
  for (int level : {3, 4}) {
    GameScene g({{"Start", 1}, {"CurrentLevel", level}}, root);
    GameView* hud = g.game->uiManager->gameView.get();
    EXPECT_EQ(hud->booster->activeSelf(), level == 4) << "level " << level;
    // The panel must keep its start-up state: hidden after starting on 3 although currentLv is now
    // 4, and shown after starting on 4 although it is now 3.
    g.game->currentLv = 7 - level;  // 4 after 3, 3 after 4
    g.game->NextLevel();
    EXPECT_EQ(hud->booster->activeSelf(), level == 4) << "after level " << level;
  }
}

namespace {

// Frames until the pour from `source` tilts, then one long frame that takes its tilt timer
// past its end: the next end of frame runs the tilt's last step (the landing).
void BringPourToItsLanding(GameScene& g, TubeController* source) {
  ASSERT_TRUE(g.RunUntil([&] { return source->currentState == BOTTLE_STATE::POURING; }, 5));
  g.scene->Frame(10.0f);
  ASSERT_EQ(source->currentState, BOTTLE_STATE::POURING);
}

}  // namespace

// A replay destroys the bottles at the end of the frame; their pour must not land in that
// frame and count a completion toward the level that has just been built.
TEST(Rebuild, APourOfTheOldBoardDoesNotLandOnTheNewOne) {
  // Goal 1: the landing would win the new level at once.
  auto g = PlayLevel(6, {{0, 0, 0}, {0}, {1}, {}});
  g->TapBottle(1);
  ASSERT_TRUE(g->Settle());
  g->TapBottle(0);
  BringPourToItsLanding(*g, g->Bottle(1));

  g->game->ReplayGame();
  g->Frame();
  EXPECT_EQ(g->game->currentBottleFull, 0);
  EXPECT_EQ(g->game->currentState, GAME_STATE::WAIT);
  EXPECT_EQ(g->game->currentLv, 6);
  EXPECT_EQ(g->Board(), (Rows{{0, 0, 0}, {0}, {1}, {}}));
  g->Seconds(2);
  EXPECT_EQ(g->game->currentLv, 6);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 6);
}

// A won level stays won once: after an undo has reopened the winning bottle, completing a
// bottle again (the hint still pours in the finish state) does not win the level a second time.
TEST(LevelWon, ReachingTheGoalAgainAfterAnUndoDoesNotAdvanceTwice) {
  auto g = PlayLevel(6, {{0, 0, 0}, {0}, {1}, {}});
  g->TapBottle(1);
  ASSERT_TRUE(g->Settle());
  g->TapBottle(0);
  ASSERT_TRUE(g->RunUntil([&] { return g->Bottle(1)->currentState == BOTTLE_STATE::BACKING; }, 5));
  ASSERT_EQ(g->game->currentState, GAME_STATE::FINISH);
  g->game->ProcessUndo();
  ASSERT_EQ(g->game->currentBottleFull, 0);
  ASSERT_TRUE(g->Settle());

  g->game->ProcessHint();
  ASSERT_TRUE(g->Settle());
  ASSERT_EQ(g->game->currentBottleFull, 1);
  g->Seconds(3);
  EXPECT_EQ(g->game->currentLv, 7);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 7);
}
