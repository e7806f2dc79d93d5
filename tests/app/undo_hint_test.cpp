#include <gtest/gtest.h>

#include "game_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "puzzle/level_assets.h"

using game_test::GameScene;
using game_test::PlayLevel;
using game_test::Rows;

namespace {

constexpr int kLevel = 6;

void Move(GameScene& g, int source, int target) {
  g.TapBottle(source);
  ASSERT_TRUE(g.Settle());
  g.TapBottle(target);
}

}  // namespace

TEST(Undo, RefusedWhileTiltingThenThreeMovesTakenBackToTheStart) {
  auto g = PlayLevel(kLevel, {{0, 1}, {1}, {0}, {}});
  const auto start = g->Board();

  Move(*g, 0, 1);
  ASSERT_TRUE(g->RunUntil([&] { return g->Bottle(0)->currentState == BOTTLE_STATE::POURING; }, 5));
  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{0}, {1, 1}, {0}, {}}));

  Move(*g, 0, 2);
  ASSERT_TRUE(g->Settle());
  Move(*g, 1, 3);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{}, {}, {0, 0}, {1, 1}}));
  for (int i = 0; i < 3; ++i) g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), start);
  EXPECT_TRUE(g->game->undoElementsList.empty());
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), start);
}

TEST(Undo, ReopensATargetTheMoveCompleted) {
  auto g = PlayLevel(kLevel, {{0, 0}, {0, 0}, {1, 1}, {1, 1}});
  Move(*g, 0, 1);
  ASSERT_TRUE(g->RunUntil([&] { return g->Bottle(0)->currentState == BOTTLE_STATE::BACKING; }, 5));
  ASSERT_EQ(g->Bottle(1)->currentState, BOTTLE_STATE::FINISH);
  ASSERT_EQ(g->game->currentBottleFull, 1);
  g->game->ProcessUndo();
  EXPECT_EQ(g->Bottle(1)->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(g->game->currentBottleFull, 0);
  EXPECT_TRUE(g->game->undoElementsList.empty());
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{0, 0}, {0, 0}, {1, 1}, {1, 1}}));
}

// A move queued onto a bottle that is still receiving a pour records that bottle with the
// incoming layers counted in, so undoing the queued move gives back only its own layer.
TEST(Undo, QueuedMoveRecordsTheLayersItsTargetIsStillReceiving) {
  auto g = PlayLevel(kLevel, {{0}, {0}, {}, {1, 1}});
  Move(*g, 0, 2);
  ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::GETTING_WATER);
  g->TapBottle(1);
  g->TapBottle(2);
  ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::GETTING_WATER);
  ASSERT_EQ(g->game->undoElementsList.size(), 2u);
  EXPECT_EQ(g->game->GetLastUndoElement()->undoSecondTube.numberOfColorInBottle, 1);

  // Nothing is taken back while a pour of the move has not landed.
  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 2u);

  ASSERT_TRUE(g->Settle());
  ASSERT_EQ(g->Board(), (Rows{{}, {}, {0, 0}, {1, 1}}));
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{}, {0}, {0}, {1, 1}}));
  EXPECT_EQ(g->TotalLayers(), 4);
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{0}, {0}, {}, {1, 1}}));
}

// The undo button is guarded only by the latest source; an older record can come up while its
// own pour is still on its way. Taking it back then would let that pour land on the restored
// bottles a second time: it waits until the pour has landed.
TEST(Undo, WaitsWhileThePourOfTheNewestRecordHasNotLanded) {
  auto g = PlayLevel(kLevel, {{0}, {0}, {1}, {1, 1}});
  Move(*g, 0, 1);
  ASSERT_EQ(g->Bottle(0)->currentState, BOTTLE_STATE::MOVING);
  // As after a later move that was already taken back: the latest source is at rest.
  g->game->currentPickBottle = g->Bottle(2);
  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{}, {0, 0}, {1}, {1, 1}}));
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{0}, {0}, {1}, {1, 1}}));
}

// Level 5 hides the layers below each top run.
TEST(Undo, OnAHiddenLevelBringsBackTheCoverAndMarks) {
  auto g = PlayLevel(5, {{1, 0, 0}, {}, {1, 1, 1}});
  TubeController* b = g->Bottle(0);
  ASSERT_TRUE(g->game->hidenLevelMode);
  ASSERT_TRUE(b->bottleHideSR->gameObject()->activeSelf());
  Move(*g, 0, 1);
  ASSERT_TRUE(g->Settle());
  ASSERT_EQ(g->Layers(0), std::vector<int>{1});
  ASSERT_FALSE(b->bottleHideSR->gameObject()->activeSelf());
  ASSERT_FALSE(b->ques1->gameObject()->activeSelf());

  g->game->ProcessUndo();
  EXPECT_EQ(g->Layers(0), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(b->bottleHideSR->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(b->bottleHideSR->GetFloat("_FillAmount"), b->fillAmounts[1]);
  EXPECT_TRUE(b->ques1->gameObject()->activeSelf());
  EXPECT_FALSE(b->ques2->gameObject()->activeSelf());
  // The target's pour left it with no hidden layer: its cover stays off.
  EXPECT_FALSE(g->Bottle(1)->bottleHideSR->gameObject()->activeSelf());
}

TEST(Undo, AfterAPaletteChangeBringsBackColoursOfTheNewPalette) {
  auto g = PlayLevel(kLevel, {{0, 1}, {1}, {}});
  auto palette1 = LoadColorConfig(PaletteAssetPath(1));
  ASSERT_TRUE(palette1);
  Move(*g, 0, 1);
  ASSERT_TRUE(g->Settle());
  g->levelGen->RefreshColor(*palette1);
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{0, 1}, {1}, {}}));
  EXPECT_EQ(g->Bottle(0)->bottleColors[0], palette1->colorList[0]);
  EXPECT_EQ(g->Bottle(0)->bottleColors[1], palette1->colorList[1]);
}

TEST(Hint, PoursTheFirstPairAndLogsIt) {
  // Blue is 1, red is 0: bottle 1 (blue) does not take red, the empty bottle 2 does.
  auto g = PlayLevel(kLevel, {{1, 0, 0}, {1}, {}});
  g->game->ProcessHint();
  EXPECT_TRUE(g->Logged(engine::LogLevel::INFO, "HINT 0 --> 2"));
  EXPECT_TRUE(g->Logged(engine::LogLevel::INFO, "Add Undo Event"));
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  // A second hint waits for the running pour.
  g->game->ProcessHint();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{1}, {1}, {0, 0}}));
}

TEST(Hint, NeverPoursBackwardsOrFromEmptyOrCompletedBottles) {
  const Rows boards[] = {
      {{}, {0}},                // only the later bottle could pour into the earlier one
      {{0, 0, 0, 0}, {}, {1}},  // a completed bottle first (never poured from once closed)
  };
  for (const Rows& board : boards) {
    auto g = PlayLevel(kLevel, board);
    // Closing a complete bottle the way a pour would.
    for (int i = 0; i < g->BottleCount(); ++i) g->Bottle(i)->IsBottleFull();
    g->logged.clear();
    g->game->ProcessHint();
    EXPECT_FALSE(g->Logged(engine::LogLevel::INFO, "HINT")) << ::testing::PrintToString(board);
    EXPECT_TRUE(g->game->undoElementsList.empty());
  }
}
