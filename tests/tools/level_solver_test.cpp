#include "tools/level_solver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace {

using Bottle = LevelSolver::Bottle;
using Position = std::vector<Bottle>;
using Move = LevelSolver::Move;

// Plays the moves by the pour rule and tells whether they win.
bool Wins(Position position, const std::vector<Move>& moves) {
  for (const Move& move : moves) {
    if (LevelSolver::Pour(position, move) == 0) return false;
  }
  return LevelSolver::IsWon(position);
}

// The length of a shortest win, found by plain breadth-first search over every allowed move
// with no pruning and no merging of reordered positions; -1 when there is none.
int ShortestByBreadthFirst(const Position& start) {
  std::map<Position, int> depth{{start, 0}};
  std::queue<Position> open;
  open.push(start);
  while (!open.empty()) {
    Position position = open.front();
    open.pop();
    if (LevelSolver::IsWon(position)) return depth[position];
    for (int s = 0; s < int(position.size()); ++s) {
      for (int t = 0; t < int(position.size()); ++t) {
        Position next = position;
        if (LevelSolver::Pour(next, {s, t}) == 0) continue;
        if (depth.emplace(next, depth[position] + 1).second) open.push(next);
      }
    }
  }
  return -1;
}

TEST(LevelSolverTest, PourMovesTheTopRunAsFarAsThereIsRoom) {
  struct Case {
    Position before;
    Move move;
    int moved;
    Position after;
  };
  const Case cases[] = {
      {{{0, 1, 1}, {}}, {0, 1}, 2, {{0}, {1, 1}}},
      {{{0, 1, 1, 1}, {2, 1}}, {0, 1}, 2, {{0, 1}, {2, 1, 1, 1}}},
      {{{1, 0, 1}, {1}}, {0, 1}, 1, {{1, 0}, {1, 1}}},        // only adjacent layers form the run
      {{{0, 1}, {0, 0}}, {0, 1}, 0, {{0, 1}, {0, 0}}},        // top colours differ
      {{{1}, {0, 1, 1, 1}}, {0, 1}, 0, {{1}, {0, 1, 1, 1}}},  // no room
      {{{}, {}}, {0, 1}, 0, {{}, {}}},                        // nothing to pour
      {{{2, 2, 2, 2}, {}}, {0, 1}, 0, {{2, 2, 2, 2}, {}}},    // closed
      {{{0}, {0}}, {0, 0}, 0, {{0}, {0}}},
      {{{0}, {0}}, {0, 2}, 0, {{0}, {0}}},
  };
  for (const Case& c : cases) {
    Position position = c.before;
    EXPECT_EQ(LevelSolver::CanPour(c.before, c.move), c.moved > 0);
    EXPECT_EQ(LevelSolver::Pour(position, c.move), c.moved);
    EXPECT_EQ(position, c.after);
  }
}

TEST(LevelSolverTest, WinsWhenTheClosedBottlesReachTheGoal) {
  EXPECT_TRUE(LevelSolver::IsWon({{0, 0, 0, 0}, {1, 1, 1, 1}, {}}));
  EXPECT_FALSE(LevelSolver::IsWon({{0, 0, 0, 0}, {1, 1, 1}, {1}}));
  // 9 layers make a goal of 2; the stray layer does not matter.
  EXPECT_TRUE(LevelSolver::IsWon({{0, 0, 0, 0}, {1, 1, 1, 1}, {0}}));
}

TEST(LevelSolverTest, FindsShortestSolutions) {
  struct Case {
    Position start;
    std::size_t length;
  };
  const Case cases[] = {
      {{{0, 0}, {0, 0}}, 1},
      {{{0, 0, 0}, {0, 1, 1, 1}, {1}}, 2},
      {{{0, 1, 0, 1}, {1, 0, 1, 0}, {}}, 7},
      {{{0, 1, 0, 1}, {1, 0, 1, 0}, {}, {}}, 7},
      {{{0, 0, 0, 0}, {1, 1, 1, 1}}, 0},
  };
  for (const Case& c : cases) {
    auto moves = LevelSolver::Solve(c.start);
    ASSERT_TRUE(moves) << ::testing::PrintToString(c.start);
    EXPECT_EQ(moves->size(), c.length) << ::testing::PrintToString(c.start);
    EXPECT_EQ(ShortestByBreadthFirst(c.start), int(c.length));
    EXPECT_TRUE(Wins(c.start, *moves));
  }
  // The tutorial level is won by pouring the first bottle into the second.
  EXPECT_EQ(*LevelSolver::Solve({{0, 0}, {0, 0}}), (std::vector<Move>{{0, 1}}));
}

TEST(LevelSolverTest, ReportsUnsolvablePositions) {
  const Position cases[] = {
      {{0, 1, 0, 1}, {1, 0, 1, 0}},                    // both full, tops differ: no move at all
      {{0, 0, 1}, {1, 1, 0}},                          // room, but the tops differ
      {{2, 2, 0, 1}, {2, 1, 1, 0}, {0, 2, 0, 1}, {}},  // one empty bottle is not enough
  };
  for (const Position& start : cases) {
    EXPECT_EQ(ShortestByBreadthFirst(start), -1) << ::testing::PrintToString(start);
    LevelSolver::Result result = LevelSolver::Search(start, {});
    EXPECT_EQ(result.outcome, LevelSolver::Outcome::UNSOLVABLE) << ::testing::PrintToString(start);
    EXPECT_FALSE(LevelSolver::Solve(start));
  }
}

TEST(LevelSolverTest, RefusesInvalidPositions) {
  EXPECT_EQ(LevelSolver::Search({{0, 0, 0, 0, 0}}, {}).outcome, LevelSolver::Outcome::INVALID);
  EXPECT_EQ(LevelSolver::Search({{0, -1}}, {}).outcome, LevelSolver::Outcome::INVALID);
  EXPECT_FALSE(LevelSolver::Solve({{-1}}));
}

TEST(LevelSolverTest, GivesUpWhenTheBudgetRunsOut) {
  Position start = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1}, {}, {}};
  LevelSolver::Result result = LevelSolver::Search(start, {true, 3});
  EXPECT_EQ(result.outcome, LevelSolver::Outcome::GAVE_UP);
  EXPECT_EQ(result.statesExpanded, 3u);
  EXPECT_TRUE(result.moves.empty());
}

// Against the plain search on random small deals: the same verdict, the same shortest
// length, and the faster search's moves win as well.
TEST(LevelSolverTest, AgreesWithPlainBreadthFirstSearch) {
  std::mt19937 rng(7);
  int solvable = 0;
  int unsolvable = 0;
  for (int round = 0; round < 60; ++round) {
    int colours = 2 + round % 2;
    std::vector<int> layers;
    for (int c = 0; c < colours; ++c) layers.insert(layers.end(), 4, c * 3 + 1);
    for (std::size_t i = layers.size(); i > 1; --i) std::swap(layers[i - 1], layers[rng() % i]);
    // Some bottles part full so that runs, room and the spare layers all come into play.
    Position start(std::size_t(colours + 1 + round % 2));
    for (int layer : layers) {
      Bottle* bottle;
      do {
        bottle = &start[rng() % start.size()];
      } while (bottle->size() == 4);
      bottle->push_back(layer);
    }
    int expected = ShortestByBreadthFirst(start);
    LevelSolver::Result shortest = LevelSolver::Search(start, {true, 0});
    LevelSolver::Result fast = LevelSolver::Search(start, {false, 0});
    std::string shown = ::testing::PrintToString(start);
    if (expected < 0) {
      ++unsolvable;
      EXPECT_EQ(shortest.outcome, LevelSolver::Outcome::UNSOLVABLE) << shown;
      EXPECT_EQ(fast.outcome, LevelSolver::Outcome::UNSOLVABLE) << shown;
      continue;
    }
    ++solvable;
    ASSERT_EQ(shortest.outcome, LevelSolver::Outcome::SOLVED) << shown;
    EXPECT_EQ(int(shortest.moves.size()), expected) << shown;
    EXPECT_TRUE(Wins(start, shortest.moves)) << shown;
    ASSERT_EQ(fast.outcome, LevelSolver::Outcome::SOLVED) << shown;
    EXPECT_GE(int(fast.moves.size()), expected) << shown;
    EXPECT_TRUE(Wins(start, fast.moves)) << shown;
  }
  // The deals cover both verdicts.
  EXPECT_GT(solvable, 10);
  EXPECT_GT(unsolvable, 0);
}

}  // namespace
