// A long session on the real scene: the fourteen-bottle level with four pours running all the
// time, each pour started the way the game starts a move (recorded for undo first, as a tap or
// the hint records it), and no pour winning the level. After the number of pours given as the
// argument, a frame is timed; the counters tell the undo records held ("records"), the heap
// the program holds ("heapMiB", the allocation counter's live bytes) and its resident memory
// ("rssMiB"). A cost or a heap that grows with the argument is one that grows with the session.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/bench_scene.h"
#include "bench/pour_pairs.h"
#include "platform/core/scene.h"
#include "platform/scene/audio_source.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The resident memory of the process, from /proc.
double ResidentMiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * 4096.0 / kMiB;
}

// Starts the next pour of a resting pair as a move of the game: the undo record first, then
// the pour. Returns whether one started.
bool MoveAgain(GameManager& game, PourPair& p) {
  if (!Resting(p.a) || !Resting(p.b)) return false;
  TubeController* source = p.a->numberOfColorsInBottle > 0 ? p.a : p.b;
  TubeController* target = source == p.a ? p.b : p.a;
  game.firstBottle = source;
  game.secondBottle = target;
  game.currentPickBottle = source;
  game.AddUndo();
  game.firstBottle = nullptr;
  game.secondBottle = nullptr;
  PourAgain(p);
  return true;
}

void BM_LongSessionFrame(benchmark::State& state) {
  BenchScene s(kFourteenBottles);
  engine::Scene& scene = s.scene;
  GameManager* game = GameManager::instance;
  if (!game || game->tubeListInGame.size() < 14) {
    state.SkipWithError("the level does not have fourteen bottles");
    return;
  }
  std::vector<PourPair> pairs = FourPourPairs(*game);
  const int64_t heapAtStart = AllocationCounter::LiveBytes();
  auto frame = [&] {
    int started = 0;
    for (PourPair& p : pairs) started += MoveAgain(*game, p);
    scene.Frame(kFrame);
    engine::AudioSource::TakePlayed();
    return started;
  };
  for (int64_t poured = 0; poured < state.range(0);) poured += frame();
  for (auto _ : state) frame();
  state.counters["records"] = static_cast<double>(game->undoElementsList.size());
  state.counters["heapMiB"] = static_cast<double>(AllocationCounter::LiveBytes()) / kMiB;
  state.counters["heapGrowthMiB"] =
      static_cast<double>(AllocationCounter::LiveBytes() - heapAtStart) / kMiB;
  state.counters["rssMiB"] = ResidentMiB();
}
// A fixed number of frames, so that each repetition plays its session once.
BENCHMARK(BM_LongSessionFrame)
    ->Arg(0)
    ->Arg(40000)
    ->Iterations(20000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
