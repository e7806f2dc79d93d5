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
