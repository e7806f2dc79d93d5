#include <gtest/gtest.h>

#include <vector>

#include "game_test_scene.h"
#include "platform/ui/event_system.h"
#include "puzzle/level_assets.h"
#include "screens/finish_view.h"
#include "screens/game_view.h"
#include "screens/ui_manager.h"
#include "tools/level_solver.h"

using engine::PlayerPrefs;
using game_test::GameScene;

namespace {

// The bottles in play at the start of a level, in the game's order (first row, then second).
std::vector<LevelSolver::Bottle> StartPosition(const LevelSetting& level) {
  std::vector<LevelSolver::Bottle> bottles;
  for (const Level& b : level.bottlesInFirstRow) bottles.push_back(b.volumeIndex);
  for (const Level& b : level.bottlesInSecondRow) bottles.push_back(b.volumeIndex);
  return bottles;
}

}  // namespace

// Plays the first 30 shipped levels from a fresh store, each with the solver's moves as real
// taps (touch, camera, point cast, tap handler) and 60 frames a second in between: every level
// reaches its finish state and stores the next level, which the continue path then builds.
TEST(PlayLevels, FirstThirtyShippedLevelsAreWonThroughTaps) {
  GameScene g;
  g.Seconds(GameScene::kSplashSeconds);
  for (int level = 1; level <= 30; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(g.game->currentLv, level);
    auto asset = LoadLevelSetting(LevelAssetPath(level));
    ASSERT_TRUE(asset);
    ASSERT_EQ(g.levelGen->currentLevel, *asset);
    auto moves = LevelSolver::Solve(StartPosition(*asset));
    ASSERT_TRUE(moves.has_value());

    std::vector<LevelSolver::Bottle> expected = StartPosition(*asset);
    for (std::size_t m = 0; m < moves->size(); ++m) {
      const LevelSolver::Move move = (*moves)[m];
      ASSERT_EQ(g.game->currentState, GAME_STATE::WAIT) << "move " << m;
      g.TapBottle(move.source);
      ASSERT_TRUE(g.Settle());
      ASSERT_EQ(g.game->firstBottle.get(), g.Bottle(move.source)) << "move " << m;
      g.TapBottle(move.target);
      ASSERT_TRUE(g.Settle());
      const std::vector<LevelSolver::Bottle> before = expected;
      LevelSolver::Pour(expected, move);
      ASSERT_EQ(g.Board(), expected) << "move " << m;
      // Level 3 leads the player to the undo button after the first pour and takes no other
      // tap until it is pressed: take that move back and make it again.
      GameView* hud = g.game->uiManager->gameView.get();
      if (hud->boosterMask && hud->boosterMask->activeInHierarchy()) {
        const engine::Result<> clicked = engine::EventSystem::ClickByName("UndoButton");
        ASSERT_TRUE(clicked) << clicked.error();
        ASSERT_TRUE(g.Settle());
        expected = before;
        ASSERT_EQ(g.Board(), expected) << "undo of move " << m;
        --m;
      }
    }
    EXPECT_EQ(g.game->currentState, GAME_STATE::FINISH);
    EXPECT_EQ(g.game->currentBottleFull, g.levelGen->numberBottleWin);
    g.Seconds(0.6f);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), level + 1);
    // On to the next level the player's way: the level-complete screen (after the achievement
    // popup at a milestone) and its continue button.
    FinishView* finish = g.game->uiManager->finishView.get();
    engine::Result<> clicked = engine::Error{"the level-complete screen did not show"};
    ASSERT_TRUE(g.RunUntil(
        [&] {
          if (!finish->isShow) return false;
          clicked = engine::EventSystem::ClickByName("ContinueButton");
          return clicked.ok();
        },
        10))
        << clicked.error();
    ASSERT_TRUE(g.RunUntil([&] { return !finish->isShow; }, 5));
  }
}
