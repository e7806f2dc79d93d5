#include <gtest/gtest.h>

#include "game_test_scene.h"
#include "platform/scene/box_collider_2d.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"

using engine::PlayerPrefs;
using game_test::PlayLevel;
using game_test::Rows;

namespace {

// Level 6: a plain level with a locked extra bottle at the end of its row.
//   0: [0, 0]   1: [1, 0, 1, 0] (full)   2: [] (empty)   3: [1]
const Rows kBoard = {{0, 0}, {1, 0, 1, 0}, {}, {1}};
constexpr int kLevel = 6;

}  // namespace

TEST(TapLockedBottle, CostsFourHundredCoins) {
  // 399 is one coin short and 400 is the exact price, so the second case must succeed and leave 0
  // coins.
  for (int coins : {399, 400}) {
    SCOPED_TRACE(coins);
    auto g = PlayLevel(kLevel, kBoard, {}, {{"Coin", coins}});
    // The locked bottle is not part of this count, so once unlocked it has this number as its
    // index.
    const int inPlay = g->BottleCount();
    g->TapLocked();
    g->Seconds(0.2f);
    WarningView* popup = g->game->uiManager->warningView.get();
    if (coins < GameManager::UNLOCK_PRICE) {
      EXPECT_TRUE(popup->isShow);
      EXPECT_EQ(popup->warningTxt->text, "No Enough Coins");
      EXPECT_EQ(g->game->currentCoin, coins);
      EXPECT_EQ(g->BottleCount(), inPlay);
      EXPECT_TRUE(g->game->LockedBottleCenter().has_value());
    } else {
      EXPECT_FALSE(popup->isShow);
      EXPECT_EQ(g->game->currentCoin, 0);
      EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
      ASSERT_EQ(g->BottleCount(), inPlay + 1);
      EXPECT_EQ(g->Bottle(inPlay)->currentState, BOTTLE_STATE::IDLE);
      EXPECT_EQ(g->Bottle(inPlay)->numberOfColorsInBottle, 0);
      // The next locked bottle stands at the end of the row.
      EXPECT_TRUE(g->game->LockedBottleCenter().has_value());
    }
  }
}

// Bottle 0 is chosen when the unlock happens. The unlock must not count as the second tap of a
// move, so a later tap on the new bottle still pours bottle 0 into it.
TEST(TapLockedBottle, KeepsTheChosenBottleChosen) {
  auto g = PlayLevel(kLevel, kBoard, {}, {{"Coin", 400}});
  g->TapBottle(0);
  g->TapLocked();
  EXPECT_EQ(g->game->firstBottle.get(), g->Bottle(0));
  const int unlocked = g->BottleCount() - 1;
  ASSERT_TRUE(g->Settle());
  g->TapBottle(unlocked);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Layers(unlocked), (std::vector<int>{0, 0}));
  EXPECT_EQ(g->Layers(0), std::vector<int>{});
}

// The second tap of a move, by what the two bottles are.
TEST(TapMove, SecondTapCases) {
  struct Case {
    const char* name;
    int first;
    int second;
    bool poured;
  };
  // On this board bottle 2 is empty, bottle 1 is full, and bottle 3 has 1 on top while bottle 0
  // has 0. Only the last case, 0 into 2, can pour.
  const Case cases[] = {
      {"empty first bottle is put down", 2, 0, false},
      {"full target refuses", 0, 1, false},
      {"other top colour refuses", 3, 0, false},
      {"empty idle target takes any colour", 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = PlayLevel(kLevel, kBoard);
    const auto start = g->Board();
    g->TapBottle(c.first);
    ASSERT_TRUE(g->Settle());
    g->TapBottle(c.second);
    // Checked before settling: the second tap clears the choice at once, whether or not a pour
    // follows.
    EXPECT_FALSE(g->game->firstBottle);
    EXPECT_FALSE(g->game->secondBottle);
    ASSERT_TRUE(g->Settle());
    // Only a pour leaves an undo step; a refused move adds none.
    EXPECT_EQ(g->game->undoElementsList.size(), c.poured ? 1u : 0u);
    TubeController* first = g->Bottle(c.first);
    EXPECT_EQ(first->currentState, BOTTLE_STATE::IDLE);
    EXPECT_EQ(first->transform()->position(), first->OriginalPosition());
    if (c.poured) {
      EXPECT_EQ(g->Layers(c.second), (std::vector<int>{0, 0}));
      EXPECT_EQ(g->Layers(c.first), std::vector<int>{});
    } else {
      EXPECT_EQ(g->Board(), start);
    }
  }
}

TEST(TapMove, SecondTapOnASinkingBottleIsRefusedEvenWhenItAccepts) {
  auto g = PlayLevel(kLevel, kBoard);
  // Bottle 2 is empty and would take bottle 0's colour if it were idle, so the refusal can only
  // come from its sinking.
  g->TapBottle(2);
  ASSERT_TRUE(g->Settle());
  g->TapBottle(2);  // put down: it sinks for a few frames
  ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::PUSH_DOWN);
  g->TapBottle(0);
  // Confirms that the sinking has not ended before the tap that matters. Settling anywhere between
  // these taps would turn this into an ordinary pour.
  ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::PUSH_DOWN);
  g->TapBottle(2);
  EXPECT_FALSE(g->game->firstBottle);
  ASSERT_TRUE(g->Settle());
  EXPECT_TRUE(g->game->undoElementsList.empty());
  EXPECT_EQ(g->Layers(2), std::vector<int>{});
  // The source was still rising: it is no longer chosen and stays up.
  EXPECT_EQ(g->Bottle(0)->transform()->position(), g->Bottle(0)->PickUpPosition());
}

TEST(TapMove, TapOnTheRisingFirstBottleWaitsUntilItRests) {
  auto g = PlayLevel(kLevel, kBoard);
  g->TapBottle(0);
  // The second tap has to come while the bottle is still rising. It must change nothing, and only
  // the tap after settling puts the bottle down.
  ASSERT_EQ(g->Bottle(0)->currentState, BOTTLE_STATE::PICK_UP);
  g->TapBottle(0);
  EXPECT_EQ(g->game->firstBottle.get(), g->Bottle(0));
  ASSERT_TRUE(g->Settle());
  g->TapBottle(0);
  EXPECT_FALSE(g->game->firstBottle);
  EXPECT_EQ(g->Bottle(0)->currentState, BOTTLE_STATE::PUSH_DOWN);
}

TEST(TapMove, BottlesOfARunningPourCannotBeChosen) {
  auto g = PlayLevel(kLevel, kBoard);
  g->TapBottle(0);
  ASSERT_TRUE(g->Settle());
  g->TapBottle(2);
  ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::GETTING_WATER);
  // Both ends of the pour are tried, first the target and then the source, with no settling in
  // between, so the pour is still under way.
  for (int busy : {2, 0}) {
    g->TapBottle(busy);
    EXPECT_FALSE(g->game->firstBottle) << "bottle " << busy;
  }
}

// The guided first move of level 1 leads to bottle 1 by switching bottle 0's tap area off once
// bottle 0 is chosen. A player who chooses bottle 1 first keeps both tap areas, and either
// order of the two taps wins the level, on the first board a new player sees.
TEST(TapLevelOne, EitherBottleFirstWinsTheLevel) {
  for (int first : {0, 1}) {
    SCOPED_TRACE(first);
    game_test::GameScene g;
    g.Seconds(game_test::GameScene::kSplashSeconds);
    ASSERT_EQ(g.game->currentLv, 1);
    ASSERT_EQ(g.BottleCount(), 2);
    const int second = 1 - first;
    g.TapBottle(first);
    ASSERT_EQ(g.game->firstBottle.get(), g.Bottle(first));
    EXPECT_EQ(g.Bottle(0)->tubeCol->enabled(), first != 0);
    EXPECT_TRUE(g.Bottle(1)->tubeCol->enabled());
    ASSERT_TRUE(g.Settle());
    g.TapBottle(second);
    ASSERT_TRUE(g.Settle());
    EXPECT_EQ(g.Layers(second), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(g.game->currentState, GAME_STATE::FINISH);
    EXPECT_TRUE(g.Bottle(0)->tubeCol->enabled()) << "the pour's return switches it on again";
  }
}

// A chosen bottle can be drawn into a pour while it waits for the second tap: a source that
// waits beside it pours as soon as it rests lifted, and may complete it. The second tap then
// makes no pour from it (it would take part in two pours at once, or pour from a closed
// bottle): a refused move.
TEST(TapMove, AChosenBottleDrawnIntoAPourIsNotPouredFrom) {
  struct Case {
    Rows board;
    BOTTLE_STATE when;
  };
  for (const Case& c : {Case{{{0}, {0}, {0}, {}}, BOTTLE_STATE::GETTING_WATER},
                        Case{{{0, 0}, {0}, {0}, {}, {1, 1}, {1, 1}}, BOTTLE_STATE::FINISH}}) {
    SCOPED_TRACE(testing::PrintToString(c.board));
    auto g = PlayLevel(6, c.board);
    TubeController* chosen = g->Bottle(0);
    g->TapBottle(1);
    g->TapBottle(0);
    g->TapBottle(2);
    g->TapBottle(0);
    ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::MOVING);
    ASSERT_TRUE(g->RunUntil([&] { return chosen->currentState == BOTTLE_STATE::IDLE; }, 5));
    // The waiting source stands over the right part of the bottle; tap its left edge.
    g->TapWorld(*g->game->BottleCenter(0) - engine::Vector3(0.4f, 0, 0));
    ASSERT_EQ(g->game->firstBottle.get(), chosen);
    ASSERT_TRUE(g->RunUntil([&] { return chosen->currentState == c.when; }, 5));
    const std::size_t records = g->game->undoElementsList.size();

    g->TapBottle(3);
    EXPECT_EQ(chosen->currentState, c.when);
    EXPECT_EQ(g->game->firstBottle.get(), nullptr);
    EXPECT_EQ(g->game->undoElementsList.size(), records);
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->Layers(0).size(), c.board[0].size() + 2);
    EXPECT_TRUE(g->Layers(3).empty());
  }
}
