// The game controller's level build on the real scene: destroying the board, loading the
// level asset, cloning and preparing its bottles, the extra bottle and the goal; and frames of
// the whole scene (screens included) as a player runs them: with the level in play and nothing
// moving, and with four pours running on a level of fourteen bottles. The frame benchmarks
// report the heap allocations of one frame ("allocs").
#include <benchmark/benchmark.h>

#include <vector>

#include "app/game_scene.h"
#include "bench/pour_pairs.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/screen.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "tests/support/allocation_counter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A level of twelve bottles in hidden mode with the locked extra bottle, and one of fourteen.
constexpr int kHiddenLevel = 1500;
constexpr int kFourteenBottles = 1992;

// A begun game scene at `level`, past the splash overlay and the start of the advertising
// networks (whose events are still being delivered for the first two and a half seconds);
// logging off while it runs.
class BenchScene {
 public:
  explicit BenchScene(int level) {
    engine::Log::SetThreshold(engine::LogLevel::ERROR);
    engine::Time::Reset();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("Start", 1);
    engine::PlayerPrefs::SetInt("CurrentLevel", level);
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
    BuildGameScene(scene);
    scene.Begin();
    for (int i = 0; i < 240; ++i) scene.Frame(kFrame);
  }
  ~BenchScene() { engine::Log::SetThreshold(engine::LogLevel::INFO); }
  engine::Scene scene;
};

// Reports the allocations per iteration counted since `before`.
void ReportAllocations(benchmark::State& state, uint64_t before) {
  const double made = static_cast<double>(AllocationCounter::Total() - before);
  state.counters["allocs"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}

void BM_LevelRebuild(benchmark::State& state) {
  BenchScene s(static_cast<int>(state.range(0)));
  GameManager* game = GameManager::instance;
  for (auto _ : state) {
    game->ReplayGame();
    s.scene.Frame(kFrame);  // the old bottles go at the end of the frame
  }
  state.counters["bottles"] = static_cast<double>(game->tubeListInGame.size());
}
BENCHMARK(BM_LevelRebuild)->Arg(1)->Arg(kHiddenLevel)->Unit(benchmark::kMicrosecond);

void FrameAtRest(benchmark::State& state, int level) {
  BenchScene s(level);
  const uint64_t before = AllocationCounter::Total();
  for (auto _ : state) s.scene.Frame(kFrame);
  ReportAllocations(state, before);
}

void BM_GameFrameAtRest(benchmark::State& state) { FrameAtRest(state, kHiddenLevel); }
BENCHMARK(BM_GameFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_GameFrameAtRestFourteenBottles(benchmark::State& state) {
  FrameAtRest(state, kFourteenBottles);
}
BENCHMARK(BM_GameFrameAtRestFourteenBottles)->Unit(benchmark::kMicrosecond);

// The fourteen-bottle level with four pours running all the time: the first four bottles of
// the top row hold three layers of one colour each and pour them into the first four of the
// bottom row, which were emptied, and back; the other six bottles keep the level's layers.
void BM_GameFrameFourPours(benchmark::State& state) {
  BenchScene s(kFourteenBottles);
  GameManager* game = GameManager::instance;
  if (!game || game->tubeListInGame.size() < 14) {
    state.SkipWithError("the level does not have fourteen bottles");
    return;
  }
  // No pour may win the level.
  if (game->levelGen) game->levelGen->numberBottleWin = 1000;
  std::vector<PourPair> pairs;
  for (size_t k = 0; k < 4; ++k) {
    TubeController* source = game->tubeListInGame[k].get();
    TubeController* target = game->tubeListInGame[k + 7].get();
    const engine::Color c = source->bottleColors[0];
    source->bottleColors = {c, c, c, c};
    source->InitTube(3);
    target->InitTube(0);
    pairs.push_back({source, target});
  }
  double busy = 0;
  const uint64_t before = AllocationCounter::Total();
  for (auto _ : state) {
    for (PourPair& p : pairs) PourAgain(p);
    s.scene.Frame(kFrame);
    engine::AudioSource::TakePlayed();
    for (const PourPair& p : pairs) busy += !Resting(p.a) || !Resting(p.b);
  }
  ReportAllocations(state, before);
  // Pours in flight per frame (4 but for the frame in which each one ends).
  state.counters["pours"] = benchmark::Counter(busy, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrameFourPours)->Unit(benchmark::kMicrosecond);

}  // namespace
