/*
 * Packs a list of bottles into integers, searches the positions reachable by pouring for a won
 * one, and applies the same pouring rules to plain bottle lists. Search checks and packs the
 * input, then hands it to a Searcher, whose Run takes the most promising position from a queue,
 * generates its pours and passes each result to Add, which drops known positions and queues the
 * rest. Solved rebuilds the moves through the parent links. Solve runs Search up to twice, while
 * CanPour, Pour and IsWon work without any search.
 */
#include "tools/level_solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <queue>
#include <unordered_set>

namespace {

// A bottle packed into 32 bits: byte i holds layer i (bottom first) as colour id + 1, and 0
// above the top layer. Colour ids are the input's colours renumbered 0..254.
using Packed = std::uint32_t;

// Relies on every layer byte being nonzero and on no gaps below the top. For 0x0201 the bit width
// is 10, and (10 + 7) / 8 gives 2 layers.
int Count(Packed b) { return b == 0 ? 0 : (std::bit_width(b) + 7) / 8; }
unsigned Layer(Packed b, int i) { return (b >> (8 * i)) & 0xFFu; }

// The count must be at least 1, or the first shift would be negative. Closed makes sure of this by
// testing for a full bottle first.
int TopRun(Packed b, int count) {
  unsigned top = Layer(b, count - 1);
  int run = 1;
  while (run < count && Layer(b, count - 1 - run) == top) ++run;
  return run;
}

bool Closed(Packed b) {
  return Count(b) == LevelSolver::kCapacity &&
         TopRun(b, LevelSolver::kCapacity) == LevelSolver::kCapacity;
}

// Counts the blocks of equal adjacent layers: 0x02020101 has 2, an empty bottle 0.
int Runs(Packed b) {
  int count = Count(b);
  int runs = count > 0 ? 1 : 0;
  for (int i = 1; i < count; ++i) runs += Layer(b, i) != Layer(b, i - 1);
  return runs;
}

// How a position was reached: the move source to target, made in the parent, is the last of g
// moves. The start has parent UINT32_MAX and -1 for both indices.
struct Node {
  std::uint32_t parent;
  std::uint16_t g;
  std::int8_t source;
  std::int8_t target;
  bool expanded;
};

// A* over positions named by their index in nodes_. The hash set's functors hold a pointer to this
// object, so a copied or moved Searcher would still look into the old one.
class Searcher {
 public:
  Searcher(std::vector<Packed> start, int goal, int minRuns, bool useBound,
           const LevelSolver::Options& options)
      : width_(start.size()),
        goal_(goal),
        minRuns_(minRuns),
        useBound_(useBound),
        weight_(options.shortest ? 1 : 3),
        shortest_(options.shortest),
        maxStates_(options.maxStates),
        seen_(1024, Hash{this}, Equal{this}) {
    Add(start, UINT32_MAX, 0, -1, -1);
  }

  LevelSolver::Result Run() {
    LevelSolver::Result result;
    if (Won(State(0))) {
      result.outcome = LevelSolver::Outcome::SOLVED;
      return result;
    }
    std::vector<Packed> next(width_);
    while (!open_.empty()) {
      Entry entry = open_.top();
      open_.pop();
      Node& node = nodes_[entry.id];
      // Finding a shorter way pushes a second entry and leaves the first in the queue, so an entry
      // counts only while its g matches the node's.
      if (node.expanded || node.g != entry.g) continue;  // a stale entry
      // A win is accepted here only when taken from the queue, not when generated, because a
      // shorter way to a won position may still turn up until then.
      if (shortest_ && Won(State(entry.id))) return Solved(entry.id, result);
      if (maxStates_ != 0 && result.statesExpanded >= maxStates_) {
        result.outcome = LevelSolver::Outcome::GAVE_UP;
        return result;
      }
      // Set before the pours are generated, so that Add can no longer replace this node's parent
      // or bottle order while its children refer to them.
      node.expanded = true;
      ++result.statesExpanded;
      // Add may reallocate nodes_ and states_, so the loops below use these copies instead of
      // `node`, and call State(id) afresh each time.
      std::uint32_t id = entry.id;
      std::uint16_t g = entry.g + 1;
      for (std::size_t s = 0; s < width_; ++s) {
        Packed from = State(id)[s];
        int fromCount = Count(from);
        if (fromCount == 0 || Closed(from)) continue;
        unsigned colour = Layer(from, fromCount - 1);
        int run = TopRun(from, fromCount);
        bool oneColour = run == fromCount;
        bool triedEmpty = false;
        for (std::size_t t = 0; t < width_; ++t) {
          if (t == s) continue;
          Packed to = State(id)[t];
          int toCount = Count(to);
          if (toCount == 0) {
            // Every empty bottle leads to the same position up to order; a bottle of one
            // colour moved into one only changes places.
            if (oneColour || triedEmpty) continue;
            triedEmpty = true;
          } else if (toCount == LevelSolver::kCapacity || Layer(to, toCount - 1) != colour) {
            continue;
          }
          int moved = std::min(run, LevelSolver::kCapacity - toCount);
          std::copy_n(State(id), width_, next.begin());
          // Keeps the lowest fromCount - moved layers. Pouring 2 layers from 0x02020103 masks with
          // 0xFFFF and leaves 0x0103; a target of 0x02 becomes 0x020202. At least one layer moves,
          // so the shift is at most 24 and stays below the width of the type.
          next[s] = from & ~(~Packed{0} << (8 * (fromCount - moved)));
          for (int k = 0; k < moved; ++k) next[t] |= Packed{colour} << (8 * (toCount + k));
          std::uint32_t child = Add(next, id, g, int(s), int(t));
          // The faster search stops at the first won position it generates, giving up the
          // guarantee of a shortest solution.
          if (!shortest_ && child != UINT32_MAX && Won(State(child))) return Solved(child, result);
        }
      }
    }
    result.outcome = LevelSolver::Outcome::UNSOLVABLE;
    return result;
  }

 private:
  struct Entry {
    std::uint32_t priority;
    std::uint16_t g;
    std::uint32_t id;
    // Lowest priority first; among equals the deeper one, then the older one.
    bool operator<(const Entry& o) const {
      // std::priority_queue pops the greatest element, so "less" has to mean "worse" here and the
      // comparisons of priority and id are reversed.
      if (priority != o.priority) return priority > o.priority;
      if (g != o.g) return g < o.g;
      return id > o.id;
    }
  };
  // Hashes the sorted row behind an id, so positions that differ only in bottle order collide on
  // purpose and Equal then treats them as one.
  struct Hash {
    const Searcher* self;
    std::size_t operator()(std::uint32_t id) const {
      std::uint64_t h = 0x9E3779B97F4A7C15ull;
      const Packed* key = self->Canonical(id);
      for (std::size_t i = 0; i < self->width_; ++i) {
        h ^= key[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
      }
      return std::size_t(h ^ (h >> 29));
    }
  };
  struct Equal {
    const Searcher* self;
    bool operator()(std::uint32_t a, std::uint32_t b) const {
      return std::equal(self->Canonical(a), self->Canonical(a) + self->width_, self->Canonical(b));
    }
  };

  const Packed* State(std::uint32_t id) const { return &states_[std::size_t(id) * width_]; }
  const Packed* Canonical(std::uint32_t id) const { return &canonical_[std::size_t(id) * width_]; }

  bool Won(const Packed* state) const {
    int closed = 0;
    for (std::size_t i = 0; i < width_; ++i) closed += Closed(state[i]);
    return closed >= goal_;
  }

  // A lower bound on the moves left. No run is longer than a bottle, so runs never drop below
  // minRuns_ and the subtraction cannot go negative. Two colours of 4 layers lying in 5 runs need
  // at least 5 - 2 = 3 moves. Without the bound the result is 0 and the queue is ordered by g
  // alone.
  std::uint32_t Bound(const Packed* state) const {
    if (!useBound_) return 0;
    int runs = 0;
    for (std::size_t i = 0; i < width_; ++i) runs += Runs(state[i]);
    return std::uint32_t(runs - minRuns_);
  }

  // Records a position reached with g moves; returns its id when it is new or now reached
  // by a shorter way, else UINT32_MAX.
  std::uint32_t Add(const std::vector<Packed>& state, std::uint32_t parent, std::uint16_t g,
                    int source, int target) {
    std::uint32_t id = std::uint32_t(nodes_.size());
    // The rows are appended before the lookup because seen_ holds only ids and reads the position
    // through them. A duplicate is taken off again below.
    states_.insert(states_.end(), state.begin(), state.end());
    canonical_.insert(canonical_.end(), state.begin(), state.end());
    std::sort(canonical_.end() - std::ptrdiff_t(width_), canonical_.end());
    nodes_.push_back({parent, g, std::int8_t(source), std::int8_t(target), false});
    auto [it, inserted] = seen_.insert(id);
    if (!inserted) {
      states_.resize(states_.size() - width_);
      canonical_.resize(canonical_.size() - width_);
      nodes_.pop_back();
      Node& old = nodes_[*it];
      // An expanded node is never reopened, as its children already build on its g and its bottle
      // order.
      if (old.expanded || old.g <= g) return UINT32_MAX;
      // Reached by a shorter way: take the new parent and the positions of this way.
      id = *it;
      old = {parent, g, std::int8_t(source), std::int8_t(target), false};
      // The new way may have the bottles in another order, and the indices of later moves must
      // match it. The sorted row is equal for both ways, so canonical_ and the hash stay valid.
      std::copy(state.begin(), state.end(), states_.begin() + std::ptrdiff_t(id * width_));
    }
    open_.push({g + weight_ * Bound(State(id)), g, id});
    return id;
  }

  LevelSolver::Result& Solved(std::uint32_t id, LevelSolver::Result& result) {
    result.outcome = LevelSolver::Outcome::SOLVED;
    // Walks from the win back to the start, whose -1 indices are not a move, so the moves come out
    // last first and need reversing.
    for (; nodes_[id].parent != UINT32_MAX; id = nodes_[id].parent) {
      result.moves.push_back({nodes_[id].source, nodes_[id].target});
    }
    std::reverse(result.moves.begin(), result.moves.end());
    return result;
  }

  std::size_t width_;
  int goal_;
  int minRuns_;
  bool useBound_;
  std::uint32_t weight_;
  bool shortest_;
  std::size_t maxStates_;
  std::vector<Node> nodes_;
  // Both arrays hold width_ bottles per node: states_ in the order that move indices refer to,
  // canonical_ sorted for comparison.
  std::vector<Packed> states_;
  std::vector<Packed> canonical_;
  std::unordered_set<std::uint32_t, Hash, Equal> seen_;
  std::priority_queue<Entry> open_;
};

}  // namespace

LevelSolver::Result LevelSolver::Search(const std::vector<Bottle>& bottles,
                                        const Options& options) {
  Result invalid;
  invalid.outcome = Outcome::INVALID;
  // Move indices are stored in 8 bits, colour ids in one byte of a packed bottle.
  if (bottles.size() > 127) return invalid;
  std::map<int, int> layersOf;
  int total = 0;
  for (const Bottle& bottle : bottles) {
    if (bottle.size() > std::size_t(kCapacity)) return invalid;
    for (int colour : bottle) {
      if (colour < 0) return invalid;
      ++layersOf[colour];
      ++total;
    }
  }
  if (layersOf.size() > 255) return invalid;
  std::map<int, Packed> ids;
  // Ids start at 1 because 0 marks a missing layer: colours 3 and 7 become 1 and 2. At most 255
  // colours therefore fit in a byte.
  for (const auto& [colour, layers] : layersOf) ids.emplace(colour, Packed(ids.size() + 1));

  // The bound counts the runs of equal layers that must still merge; each move merges at most
  // one. It is exact at the goal only when every colour fills whole bottles.
  bool useBound = true;
  int minRuns = 0;
  for (const auto& [colour, layers] : layersOf) {
    useBound = useBound && layers % kCapacity == 0;
    minRuns += layers / kCapacity;
  }
  std::vector<Packed> start;
  for (const Bottle& bottle : bottles) {
    Packed packed = 0;
    for (std::size_t i = 0; i < bottle.size(); ++i) packed |= ids[bottle[i]] << (8 * i);
    start.push_back(packed);
  }
  // The goal counts layers regardless of colour, so it can be out of reach: two colours with 2
  // layers each give a goal of 1 that no pour can meet.
  return Searcher(std::move(start), total / kCapacity, minRuns, useBound, options).Run();
}

std::optional<std::vector<LevelSolver::Move>> LevelSolver::Solve(
    const std::vector<Bottle>& bottles) {
  Result result = Search(bottles, {true, kShortestBudget});
  // Only a spent budget leads to the second search, which has no limit and so cannot give up
  // itself. An already won position yields an empty list, not nullopt.
  if (result.outcome == Outcome::GAVE_UP) result = Search(bottles, {false, 0});
  if (result.outcome != Outcome::SOLVED) return std::nullopt;
  return std::move(result.moves);
}

bool LevelSolver::IsClosed(const Bottle& bottle) {
  return bottle.size() == std::size_t(kCapacity) &&
         std::all_of(bottle.begin(), bottle.end(), [&](int c) { return c == bottle[0]; });
}

// Wider than the moves Search tries: a bottle of one colour may go into an empty one, and any
// empty bottle will do.
bool LevelSolver::CanPour(const std::vector<Bottle>& bottles, Move move) {
  auto inRange = [&](int i) { return i >= 0 && std::size_t(i) < bottles.size(); };
  if (!inRange(move.source) || !inRange(move.target) || move.source == move.target) {
    return false;
  }
  const Bottle& from = bottles[std::size_t(move.source)];
  const Bottle& to = bottles[std::size_t(move.target)];
  if (from.empty() || IsClosed(from)) return false;
  if (to.empty()) return true;
  return to.size() < std::size_t(kCapacity) && to.back() == from.back();
}

int LevelSolver::Pour(std::vector<Bottle>& bottles, Move move) {
  if (!CanPour(bottles, move)) return 0;
  Bottle& from = bottles[std::size_t(move.source)];
  Bottle& to = bottles[std::size_t(move.target)];
  int colour = from.back();
  int moved = 0;
  // Stops at a colour change, an empty source or a full target. Pouring {1, 2, 2, 2} onto {3, 2,
  // 2} moves one layer and leaves {1, 2, 2} and {3, 2, 2, 2}.
  while (!from.empty() && from.back() == colour && to.size() < std::size_t(kCapacity)) {
    from.pop_back();
    to.push_back(colour);
    ++moved;
  }
  return moved;
}

bool LevelSolver::IsWon(const std::vector<Bottle>& bottles) {
  std::size_t total = 0;
  std::size_t closed = 0;
  for (const Bottle& bottle : bottles) {
    total += bottle.size();
    closed += IsClosed(bottle);
  }
  // Integer division ignores leftover layers: 10 layers need 2 closed bottles, and no layers at
  // all count as won.
  return closed >= total / kCapacity;
}
