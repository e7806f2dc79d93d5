// The game controller against fakes of the screens, sounds and advertising it calls: what each
// of its main paths asks of them, in order. tests/app plays the same paths on the whole scene.
#include "puzzle/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/player_prefs.h"
#include "tests/puzzle/asset_roots.h"
#include "tests/puzzle/game_board.h"

using engine::PlayerPrefs;
using puzzle_test::CallLog;
using puzzle_test::GameBoard;
using puzzle_test::SingleLevelRoot;
using testing::AnyOf;
using testing::ElementsAre;

namespace {

// Either variant of a short pour sound, which the bottle picks at random.
const auto kShortPour = AnyOf("Play WATER_SHORT_FALL1", "Play WATER_SHORT_FALL2");
// The long pour also has two variants, and a test that fixed one of them would depend on the
// random sequence.
const auto kLongPour = AnyOf("Play WATER_LONG_FALL1", "Play WATER_LONG_FALL2");

// A level of four bottles whose goal is one completed bottle: bottle 1 poured onto bottle 0
// completes it.
const puzzle_test::Rows kOnePourWins = {{0, 0, 0}, {0}, {1}, {}};

// Levels 1 and 2 hide the banner and show their tutorial, level 3 brings the banner but still no
// booster, and level 4 adds the booster. The four levels cover both sides of each of these
// thresholds.
TEST(GameManagerStartTest, TheStartSetsTheWallBannerTutorialAndBoosterByLevel) {
  struct Case {
    int level;
    CallLog calls;
  };
  // The level is laid out between the wall and the screens (the coin target follows the
  // camera); from level 4 on, the extra bottle is laid out too.
  const Case cases[] = {
      {1,
       {"SetBG 3", "UpdateCoinTarget", "InitView", "HideBannerAd", "ShowTutorial 1",
        "HideBooster"}},
      {2,
       {"SetBG 3", "UpdateCoinTarget", "InitView", "HideBannerAd", "ShowTutorial 2",
        "HideBooster"}},
      {3,
       {"SetBG 3", "UpdateCoinTarget", "InitView", "ShowBannerAd", "HideTutorial", "HideBooster"}},
      {4,
       {"SetBG 3", "UpdateCoinTarget", "UpdateCoinTarget", "InitView", "ShowBannerAd",
        "HideTutorial", "ShowBooster"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameBoard g({{"CurrentLevel", c.level}, {"CurrentWall", 3}});
    // The scene begins inside the board's constructor, so the start's calls are already in the
    // list before the test does anything.
    EXPECT_EQ(g.Take(), c.calls);
    EXPECT_EQ(g.game->currentLv, c.level);
  }
}

// Covers the two ways to rebuild a level in a running scene. Unlike the start, neither repeats
// SetBG, InitView or a booster call.
TEST(GameManagerStartTest, ARebuildShowsTheGameViewAgainAndAReplayCountsARestart) {
  GameBoard g({{"CurrentLevel", 2}});
  g.Take();
  g.game->ReplayGame();
  // The replayed level 2 does not ask for its tutorial again; the only extra call is the restart
  // counter, which comes after the rebuild.
  EXPECT_EQ(g.Take(), (CallLog{"UpdateCoinTarget", "InitGameView", "HideBannerAd",
                               "AdvanceCounterAchievement 4 RestartNumber"}));
  g.game->currentLv = 3;  // as the level-won routine leaves it
  g.game->NextLevel();
  EXPECT_EQ(g.Take(), (CallLog{"UpdateCoinTarget", "InitGameView", "ShowBannerAd", "HideTutorial"}))
      << "no wall, no screen registry, no booster panel";
}

TEST(GameManagerTapTest, TapsLiftAndPutDownWithTheSelectSoundAndAPourPlaysItsSounds) {
  // Colour 0 has three layers in all, one short of a full bottle, so no pour here can complete a
  // bottle and add its calls to the list.
  GameBoard g({{"Start", 1}, {"CurrentLevel", 6}}, SingleLevelRoot(6, {{0, 0}, {0}, {1}, {}}));
  g.Take();
  g.Tap(1);
  ASSERT_TRUE(g.Settle());
  EXPECT_EQ(g.Take(), (CallLog{"Play BOTTLE_SELECT"}));
  g.Tap(1);
  ASSERT_TRUE(g.Settle());
  EXPECT_EQ(g.Take(), (CallLog{"Play BOTTLE_SELECT"})) << "put down";

  // A pour that completes nothing reaches the sounds only: no screen changes.
  g.Tap(1);
  // This tap comes without settling after the lift, so the pair is played as quick taps; only the
  // pour that follows is waited for.
  g.Tap(0);
  ASSERT_TRUE(g.Settle());
  // Both long sounds are stopped at the end even though a short one played, so the two Stop
  // entries belong to every pour here.
  EXPECT_THAT(g.Take(), ElementsAre("Play BOTTLE_SELECT", kShortPour, "Stop WATER_LONG_FALL1",
                                    "Stop WATER_LONG_FALL2"));
  EXPECT_EQ(g.Bottle(0)->numberOfColorsInBottle, 3);

  // A refused move (red onto blue) puts the lifted bottle down.
  g.Tap(2);
  // The lift has to be finished here, so that the second select sound can only come from putting
  // the bottle down.
  ASSERT_TRUE(g.Settle());
  g.Tap(0);
  ASSERT_TRUE(g.Settle());
  EXPECT_EQ(g.Take(), (CallLog{"Play BOTTLE_SELECT", "Play BOTTLE_SELECT"}));
}

// Plays one winning pour on the same bottles at level 6 and at level 10, so the level number alone
// decides between the finish screen and the achievement popup.
TEST(GameManagerLevelWonTest, TheWinningPourLeadsToTheFinishScreenOrTheMilestonePopup) {
  struct Case {
    int level;
    bool milestone;
  };
  for (const Case c : {Case{6, false}, Case{10, true}}) {
    SCOPED_TRACE(c.level);
    GameBoard g({{"Start", 1}, {"CurrentLevel", c.level}}, SingleLevelRoot(c.level, kOnePourWins));
    g.Take();
    g.Tap(1);
    g.Tap(0);
    // Stops at the first frame in FINISH. The calls that follow the win come later, which is why
    // the list at this point ends with the sound of the full bottle.
    ASSERT_TRUE(g.RunUntil([&] { return g.game->currentState == GAME_STATE::FINISH; }));
    EXPECT_THAT(g.Take(), ElementsAre("Play BOTTLE_SELECT", kShortPour, "Stop WATER_LONG_FALL1",
                                      "Stop WATER_LONG_FALL2", "Play WATER_FULL"));
    g.Tap(2);
    EXPECT_TRUE(g.Take().empty()) << "taps on bottles do nothing once the level is won";

    g.Seconds(0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), c.level + 1) << "stored before any screen";
    EXPECT_EQ(g.Take(),
              c.milestone ? (CallLog{"GetAchieData", "UnlockAchie 1"}) : (CallLog{"GetAchieData"}));
    // By now 1.5 s have passed since the win. At level 10 the list stays empty: the popup replaces
    // both the win sound and the finish view.
    g.Seconds(1.0f);
    EXPECT_EQ(g.Take(), c.milestone ? CallLog{} : (CallLog{"Play GAME_WIN", "ShowFinishView"}));
  }
}

// The balance lives in two places, the stored "Coin" and currentCoin. A gain reaches the store
// first and currentCoin only after the count-up, while a payment shows its result in a single
// step.
TEST(GameManagerCoinsTest, AGainCelebratesThenCountsUpOnTheLabelsAndAPaymentShowsAtOnce) {
  GameBoard g({{"Start", 1}, {"CurrentLevel", 6}, {"Coin", 100}});
  g.Take();
  g.game->AddCoin(20);
  EXPECT_EQ(g.Take(), (CallLog{"CelebrateCoinGain"}));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 120) << "the gain is stored at once";
  g.Seconds(0.5f);
  EXPECT_EQ(g.game->currentCoin, 100) << "the balance takes the gain when the count-up ends";
  // 1.1 s after the gain the count-up is over, while at 0.5 s it was still running; the exact
  // length is left open between the two.
  g.Seconds(0.6f);
  EXPECT_EQ(g.game->currentCoin, 120);
  const CallLog shown = g.Take();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "ShowCoins 100");
  EXPECT_EQ(shown.back(), "ShowCoins 120");
  // The steps between 100 and 120 depend on the frame times, so only their order is checked: no
  // label may show less than the one before it.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_LE(std::stoi(shown[i - 1].substr(10)), std::stoi(shown[i].substr(10))) << i;
  }

  g.game->SubCoin(120);
  EXPECT_EQ(g.Take(), (CallLog{"ShowCoins 0"}));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
}

// Checks both sides of the price: 399 coins leave the balance and the three bottles as they were,
// and 400 buy the fourth bottle with nothing left.
TEST(GameManagerCoinsTest, TheLockedBottleIsBoughtWith400CoinsOrRefusedWithAMessage) {
  GameBoard g({{"Start", 1}, {"CurrentLevel", 4}, {"Coin", 399}},
              SingleLevelRoot(4, {{0, 0}, {1, 1}, {}}));
  g.Take();
  g.Tap(-1);
  EXPECT_EQ(g.Take(), (CallLog{"ShowMessage No Enough Coins"}));
  EXPECT_EQ(g.game->currentCoin, 399);
  ASSERT_EQ(g.game->tubeListInGame.size(), 3u);

  // Raises the field alone, without writing the preference. The purchase then shows 400 - 400 = 0
  // and stores that 0.
  g.game->currentCoin = 400;
  g.Tap(-1);
  EXPECT_EQ(g.Take(), (CallLog{"ShowCoins 0", "Play ADD_TUBE", "UpdateCoinTarget",
                               "AdvanceCounterAchievement 0 UseBottles"}));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
  EXPECT_EQ(g.game->tubeListInGame.size(), 4u);
}

TEST(GameManagerUndoHintTest,
     LevelThreesFirstMoveLeadsToTheUndoButtonAndTheUndoItselfShowsNothing) {
  // Offers two independent moves, 1 onto 0 and 3 onto 2. Neither completes a bottle, so the guide
  // is the only screen call that can follow.
  GameBoard g({{"Start", 1}, {"CurrentLevel", 3}}, SingleLevelRoot(3, {{0, 0}, {0}, {1}, {1}}));
  g.Take();
  g.Tap(1);
  g.Tap(0);
  ASSERT_TRUE(g.Settle());
  EXPECT_THAT(g.Take(), ElementsAre("Play BOTTLE_SELECT", kShortPour, "Stop WATER_LONG_FALL1",
                                    "Stop WATER_LONG_FALL2", "ShowBoosterTutorial"));
  g.Tap(3);
  g.Tap(2);
  ASSERT_TRUE(g.Settle());
  EXPECT_THAT(g.Take(), ElementsAre("Play BOTTLE_SELECT", kShortPour, "Stop WATER_LONG_FALL1",
                                    "Stop WATER_LONG_FALL2"))
      << "the guide follows the first move only";

  // The undo button counts its steps on the screen; the controller's undo changes the bottles
  // and nothing else.
  g.game->ProcessUndo();
  // The second undo takes back the older move. Bottle 2 returns from 2 layers to 1, bottle 0 from
  // 3 to 2, and the list of moves ends empty.
  g.game->ProcessUndo();
  EXPECT_TRUE(g.Take().empty());
  EXPECT_EQ(g.Bottle(0)->numberOfColorsInBottle, 2);
  EXPECT_EQ(g.Bottle(2)->numberOfColorsInBottle, 1);
  EXPECT_TRUE(g.game->undoElementsList.empty());
}

TEST(GameManagerUndoHintTest, TheHintPoursLikeAMoveAndItsWinReachesTheScreens) {
  GameBoard g({{"Start", 1}, {"CurrentLevel", 6}}, SingleLevelRoot(6, kOnePourWins));
  g.Take();
  g.game->ProcessHint();  // bottle 0's three layers into bottle 1
  ASSERT_TRUE(g.RunUntil([&] { return g.game->currentState == GAME_STATE::FINISH; }));
  // Three layers count as a long pour, in which a short sound follows the long one. That second
  // sound is always the first short variant, so it is matched by its exact name.
  EXPECT_THAT(g.Take(), ElementsAre(kLongPour, "Play WATER_SHORT_FALL1", "Stop WATER_LONG_FALL1",
                                    "Stop WATER_LONG_FALL2", "Play WATER_FULL"));
  // Long enough for both stages after the win, the achievement data and then the finish view, so
  // they arrive in one list.
  g.Seconds(1.5f);
  EXPECT_EQ(g.Take(), (CallLog{"GetAchieData", "Play GAME_WIN", "ShowFinishView"}));
}

// Both answers must end in the same unlock. The fallback takes one step more, since its reward is
// granted only when the second video completes.
TEST(GameManagerAdsTest, ARewardedVideoFromEitherNetworkUnlocksTheExtraBottle) {
  for (bool fallBack : {false, true}) {
    SCOPED_TRACE(fallBack ? "the video network's video" : "the first network's ad");
    GameBoard g({{"Start", 1}, {"CurrentLevel", 4}}, SingleLevelRoot(4, {{0, 0}, {1, 1}, {}}));
    g.Take();
    // Read from the game instead of written as a number, because this board stores no "Coin" value
    // of its own.
    const int coins = g.game->currentCoin;
    g.levelGen->UnlockHintBottle();
    EXPECT_EQ(g.Take(), (CallLog{"Play CLICK_BTN", "RequestRewardedVideo"}));
    EXPECT_EQ(g.game->tubeListInGame.size(), 3u) << "nothing before the reward";
    if (fallBack) {
      g.ads.FallBackToTheVideoNetwork();
      EXPECT_EQ(g.Take(), (CallLog{"PlayRewardedVideo"}));
      g.ads.CompleteTheVideo();
    } else {
      g.ads.EarnReward();
    }
    EXPECT_EQ(g.Take(), (CallLog{"Play ADD_TUBE", "UpdateCoinTarget",
                                 "AdvanceCounterAchievement 0 UseBottles"}));
    EXPECT_EQ(g.game->tubeListInGame.size(), 4u);
    EXPECT_EQ(g.game->currentCoin, coins) << "a rewarded unlock costs no coins";
  }
}

}  // namespace
