#pragma once
#include <cstddef>
#include <optional>
#include <vector>

// Solver of the pouring puzzle, used by the level generator to check every level it writes
// and by tests that play levels through the game.
//
// Bottles. A position is a list of bottles; each bottle is the list of the colour indices of
// its layers, bottom layer first, at most kCapacity of them. For a level asset the list is
// the bottles in play before any extra bottle is unlocked: the first row left to right, then
// the second row left to right (Level::volumeIndex of each), which is the order of the
// game's bottles in play.
//
// Moves. A move {source, target} holds two indices into that list: tap bottle `source` (it
// lifts), then tap bottle `target` (it pours). It is allowed when source != target, the
// source holds at least one layer and is not closed, and the target is empty, or holds fewer
// than kCapacity layers with a top colour equal to the source's top colour. It moves
// min(top run of the source, kCapacity - layers of the target) layers of the top colour from
// the source to the target, where the top run is the number of equal adjacent layers counted
// from the top. Moves never reorder the bottles, so the indices hold for the whole sequence.
// To play them in the game, tap the two bottles of a move once no bottle moves or pours any
// more: a bottle still busy with the last pour does not lift.
//
// Closing and winning. A bottle of kCapacity equal layers is closed: it is never poured from
// again. A position is won when the number of closed bottles reaches (total layers) / 4,
// integer division, which is the game's goal. The game counts a bottle as closed only when a
// pour completes it, so a position that starts with a complete bottle is not a valid level
// (the generator never writes one); the solver counts such a bottle as closed all the same.
class LevelSolver {
 public:
  static constexpr int kCapacity = 4;

  using Bottle = std::vector<int>;

  struct Move {
    int source = 0;
    int target = 0;
    bool operator==(const Move&) const = default;
  };

  enum class Outcome {
    SOLVED,      // `moves` wins the position (empty when it is won already)
    UNSOLVABLE,  // every position reachable was searched and none is won
    GAVE_UP,     // the state budget ran out first
    INVALID,     // a bottle holds more than kCapacity layers or a negative index
  };

  struct Options {
    // A shortest sequence (A* over positions with an admissible bound) or, when false, a
    // good one found faster (weighted search; usually within a few moves of the shortest).
    bool shortest = true;
    // The most distinct positions to expand before giving up; 0 for no limit.
    std::size_t maxStates = 0;
  };

  struct Result {
    Outcome outcome = Outcome::UNSOLVABLE;
    std::vector<Move> moves;
    std::size_t statesExpanded = 0;
  };

  // The full search. Positions that differ only by the order of their bottles are searched
  // once. The only moves left out are those that cannot shorten a solution: pouring a bottle
  // of one colour into an empty bottle, and pouring into any empty bottle but the first.
  static Result Search(const std::vector<Bottle>& bottles, const Options& options);

  // A solution, or nothing when the position is unsolvable or invalid: a shortest one when
  // the shortest search settles within kShortestBudget positions (all but a few of the
  // shipped levels with twelve colours; a few milliseconds up to eight colours), else the
  // good one of the faster search.
  static constexpr std::size_t kShortestBudget = 100000;
  static std::optional<std::vector<Move>> Solve(const std::vector<Bottle>& bottles);

  // The rules above on a plain position, for callers that replay a solution.
  static bool IsClosed(const Bottle& bottle);
  static bool CanPour(const std::vector<Bottle>& bottles, Move move);
  // Applies an allowed move and returns the number of layers moved; returns 0 and leaves
  // the position unchanged when the move is not allowed.
  static int Pour(std::vector<Bottle>& bottles, Move move);
  static bool IsWon(const std::vector<Bottle>& bottles);
};
