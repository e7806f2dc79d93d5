#include <gtest/gtest.h>

#include <vector>

#include "game_test_scene.h"
#include "puzzle/level_assets.h"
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
      LevelSolver::Pour(expected, move);
      ASSERT_EQ(g.Board(), expected) << "move " << m;
    }
    EXPECT_EQ(g.game->currentState, GAME_STATE::FINISH);
    EXPECT_EQ(g.game->currentBottleFull, g.levelGen->numberBottleWin);
    EXPECT_EQ(static_cast<int>(g.game->undoElementsList.size()), static_cast<int>(moves->size()));
    g.Seconds(0.6f);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), level + 1);
    g.Seconds(1.0f);
    g.game->NextLevel();
    g.Frame();
  }
}
