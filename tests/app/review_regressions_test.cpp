#include <gtest/gtest.h>

#include "game_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

using game_test::GameScene;
using game_test::PlayLevel;
using game_test::Rows;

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

// A move queued onto a bottle that the running pour then completes records that bottle as
// complete. Taking the queued move back leaves it complete: counted once, the stopper on,
// and a level that this completion had won is not won a second time.
TEST(Undo, QueuedMoveOntoABottleThatItsRunningPourCompletedKeepsTheCompletion) {
  auto g = PlayLevel(6, {{0, 0, 0}, {0}, {0}, {1, 1}});
  ASSERT_EQ(g->levelGen->numberBottleWin, 1);
  g->TapBottle(1);
  ASSERT_TRUE(g->Settle());
  g->TapBottle(0);
  g->TapBottle(2);
  g->TapBottle(0);
  ASSERT_EQ(g->game->undoElementsList.size(), 2u);
  ASSERT_TRUE(g->Settle());
  TubeController* completed = g->Bottle(0);
  ASSERT_EQ(completed->currentState, BOTTLE_STATE::FINISH);
  ASSERT_EQ(g->game->currentState, GAME_STATE::FINISH);

  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  EXPECT_EQ(g->Board(), (Rows{{0, 0, 0, 0}, {}, {0}, {1, 1}}));
  EXPECT_EQ(completed->currentState, BOTTLE_STATE::FINISH);
  EXPECT_EQ(g->game->currentBottleFull, 1);
  g->Seconds(3);
  EXPECT_EQ(g->game->currentLv, 7);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 7);
  EXPECT_TRUE(completed->stopBtn->gameObject()->activeSelf());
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
