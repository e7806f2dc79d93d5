// The game controller's level build on the real scene: destroying the board, loading the
// level asset, cloning and preparing its bottles, the extra bottle and the goal; and frames of
// the whole scene (screens included) as a player runs them: with the level in play and nothing
// moving, and with four pours running on a level of fourteen bottles; one tap on that scene
// (on an empty stretch of the background, and on a bottle); and the headless runner playing
// pours on it, script commands and all. The frame and tap benchmarks report the heap
// allocations of one frame or tap ("allocs").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "app/game_scene.h"
#include "bench/bench_scene.h"
#include "bench/pour_pairs.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"
#include "platform/ui/ui_tree.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "tests/support/allocation_counter.h"

namespace {

// A level of twelve bottles in hidden mode with the locked extra bottle.
constexpr int kHiddenLevel = 1500;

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
  std::vector<PourPair> pairs = FourPourPairs(*game);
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

namespace {

// One tap as the runner gives it: a press and a release at a screen point (pixels from the
// bottom left) and the two frames that deliver them, the press in the first and the release in
// the second. Returns its seconds; adds its allocations to `allocs`.
double TimedTap(BenchScene& s, engine::Vector2 at, uint64_t& allocs) {
  const uint64_t before = AllocationCounter::Total();
  const auto start = std::chrono::steady_clock::now();
  engine::Input::PointerDown(at);
  engine::Input::PointerUp(at);
  s.scene.Frame(kFrame);
  s.scene.Frame(kFrame);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  allocs += AllocationCounter::Total() - before;
  return took.count();
}

// Taps between the two rows of bottles of level 1992, where neither the UI nor a bottle takes
// the touch: the UI is hit-tested twice (the event system's press, the game's check that the
// touch is not over the UI) and the bottles' colliders once.
void BM_TapEmptyBackground(benchmark::State& state) {
  BenchScene s(kFourteenBottles);
  s.TakeInput();
  const engine::Vector2 between{540, 960};
  uint64_t allocs = 0;
  for (auto _ : state) state.SetIterationTime(TimedTap(s, between, allocs));
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  // The graphics each hit test looks through.
  state.counters["graphics"] =
      static_cast<double>(engine::UiTree::GraphicsInOrder(&s.scene).size());
}
BENCHMARK(BM_TapEmptyBackground)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Taps the first bottle of level 1992: each tap lifts it or puts it down again. Only the tap's
// two frames are timed; the frames that let the bottle come to rest between taps are not.
void BM_TapBottle(benchmark::State& state) {
  BenchScene s(kFourteenBottles);
  s.TakeInput();
  GameManager* game = GameManager::instance;
  engine::Camera* camera = engine::Camera::main();
  const std::optional<engine::Vector3> centre = game ? game->BottleCenter(0) : std::nullopt;
  if (!camera || !centre) {
    state.SkipWithError("there is no bottle to tap");
    return;
  }
  const engine::Vector3 p = camera->WorldToScreenPoint(*centre);
  uint64_t allocs = 0;
  for (auto _ : state) {
    state.SetIterationTime(TimedTap(s, {p.x, p.y}, allocs));
    for (int i = 0; i < 600 && game->AnyBottleBusy(); ++i) s.scene.Frame(kFrame);
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TapBottle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The headless runner on level 1992, through its script commands: one layer poured from the
// first bottle into an empty one, then, each iteration, poured across to the other empty
// bottle and back (two taps for each pour, two frames apart, then the frames until the bottles
// rest). Reports the frames the runner plays a second and the allocations of one frame.
void BM_HeadlessFramesWithPours(benchmark::State& state) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bottles-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  engine::RunOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  o.assetsDir = BOTTLES_ASSET_DIR;
  o.prefs = {{"Start", 1}, {"CurrentLevel", kFourteenBottles}};
  {
    engine::GameSession session(o, MakeGameHooks());
    auto parse = [&](const char* text) {
      std::istringstream in(text);
      return engine::ParseScript(in, session.hooks().commands);
    };
    auto setUp = parse("frames 240\ntap-bottle 0\nframes 2\ntap-bottle 12\nsettle\n");
    auto cycle = parse(
        "tap-bottle 12\nframes 2\ntap-bottle 13\nsettle\n"
        "tap-bottle 13\nframes 2\ntap-bottle 12\nsettle\n");
    std::ostringstream out;
    const engine::Result<> started = setUp && cycle ? session.Start() : engine::Result<>{};
    if (!setUp || !cycle || !started) {
      state.SkipWithError(!setUp   ? setUp.error().c_str()
                          : !cycle ? cycle.error().c_str()
                                   : started.error().c_str());
    } else {
      engine::ScriptRunner runner(session);
      (void)runner.Run(*setUp, out);
      const int firstFrame = engine::Time::frameCount();
      const uint64_t before = AllocationCounter::Total();
      for (auto _ : state) (void)runner.Run(*cycle, out);
      const double frames = engine::Time::frameCount() - firstFrame;
      state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
      state.counters["allocs"] = benchmark::Counter(
          frames > 0 ? static_cast<double>(AllocationCounter::Total() - before) / frames : 0);
      state.counters["framesPerCycle"] =
          benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    }
  }
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
  engine::Log::SetThreshold(engine::LogLevel::INFO);
}
BENCHMARK(BM_HeadlessFramesWithPours)->Unit(benchmark::kMillisecond);

}  // namespace
