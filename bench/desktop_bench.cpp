// The desktop backend's costs: from the start of a run to its first drawn frame (the scene
// built and begun, every sprite and label painted for the first time, or the walls read from the
// painted-picture cache), one frame of a level of fourteen bottles at 1080x1920 and at
// 2160x3840 drawn with the software renderer once its art is painted, and the frames of a pour
// drawn one after the other as the window draws them, and shown as the window shows them (whole
// or by the parts that changed). Each drawn frame reports its heap
// allocations: "allocs" through operator new, "sdlAllocs" by SDL itself from the system heap
// (SDL allocates through the window's pool, SdlHeap, which keeps the blocks a frame frees for
// the next), and "sdlCalls" SDL's requests of that pool (its malloc, calloc and realloc).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/art/game_art.h"
#include "app/game_hooks.h"
#include "bench/pour_pairs.h"
#include "platform/core/log.h"
#include "platform/desktop/offscreen_picture.h"
#include "platform/desktop/portable/frame_signature.h"
#include "platform/desktop/portable/pixel_canvas.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sdl_heap.h"
#include "platform/scene/audio_source.h"
#include "platform/session/game_session.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "tests/support/allocation_counter.h"

namespace {

namespace fs = std::filesystem;

// SDL allocates through the window's pool (SdlHeap), installed before SDL's first allocation.
const bool sdlCounted = engine::SdlHeap::Install();

// Allocations of both kinds over the drawing that a benchmark adds up.
struct DrawAllocations {
  uint64_t news = 0, sdl = 0, sdlCalls = 0;
  uint64_t newsAt = 0;
  engine::BlockPool::Counts sdlAt;
  void Begin() {
    newsAt = AllocationCounter::Total();
    sdlAt = engine::SdlHeap::counts();
  }
  void End() {
    news += AllocationCounter::Total() - newsAt;
    const engine::BlockPool::Counts now = engine::SdlHeap::counts();
    sdl += now.fromHeap - sdlAt.fromHeap;
    sdlCalls += now.requests - sdlAt.requests;
  }
  void Report(benchmark::State& state) const {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(news), benchmark::Counter::kAvgIterations);
    state.counters["sdlAllocs"] =
        benchmark::Counter(static_cast<double>(sdl), benchmark::Counter::kAvgIterations);
    state.counters["sdlCalls"] =
        benchmark::Counter(static_cast<double>(sdlCalls), benchmark::Counter::kAvgIterations);
    if (!sdlCounted) state.SkipWithError("SDL's allocations cannot be counted");
  }
};

using Offscreen = engine::OffscreenPicture;

struct TempDir {
  std::string path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "bottles-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// One data directory for the whole run, removed at exit: the preferences stay open on it after
// a benchmark ends, and later benchmarks may still write them.
const std::string& DataDir() {
  static TempDir dir;
  return dir.path;
}

engine::RunOptions Options(const std::string& dataDir, int level, int width = 1080,
                           int height = 1920) {
  engine::RunOptions o;
  o.dataDir = dataDir;
  o.prefs = {{"Start", 1}, {"CurrentLevel", level}};
  o.screenWidth = width;
  o.screenHeight = height;
  o.screenGiven = true;
  return o;
}

// A run from its start to its first drawn frame; the walls are read from pictureFolder when an
// earlier run painted them there.
engine::Result<> StartAndDrawFirstFrame(const std::string& pictureFolder) {
  Offscreen out(1080, 1920);
  engine::GameSession session(Options(DataDir(), 1222), MakeGameHooks());
  ENGINE_TRY(session.Start());
  engine::SceneRenderer drawer(out.renderer, MakeGameArt(), {out.surface, false, pictureFolder});
  session.scene().AddRenderHook([&] { drawer.Draw(session.scene()); });
  session.Step(1.0f / 60);
  SDL_RenderFlush(out.renderer);
  benchmark::DoNotOptimize(out.surface->pixels);
  return {};
}

// Argument 0: every picture painted (the first run); 1: the walls kept by an earlier run.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  const std::string folder = state.range(0) ? DataDir() + "/cache" : std::string();
  if (!folder.empty()) {
    if (const engine::Result<> first = StartAndDrawFirstFrame(folder); !first)
      state.SkipWithError(first.error().c_str());
  }
  for (auto _ : state) {
    if (const engine::Result<> run = StartAndDrawFirstFrame(folder); !run) {
      state.SkipWithError(run.error().c_str());
      break;
    }
  }
  engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DrawFourteenBottleFrame(benchmark::State& state) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  Offscreen out(width, height);
  engine::GameSession session(Options(DataDir(), 1222, width, height), MakeGameHooks());
  if (const engine::Result<> started = session.Start(); !started) {
    state.SkipWithError(started.error().c_str());
    return;
  }
  // Past the splash: the level as the player sees it.
  for (int i = 0; i < 120; ++i) session.Step(1.0f / 60);
  engine::SceneRenderer drawer(out.renderer, MakeGameArt(), {out.surface, false});
  drawer.Draw(session.scene());
  DrawAllocations allocations;
  allocations.Begin();
  for (auto _ : state) {
    drawer.Draw(session.scene());
    SDL_RenderFlush(out.renderer);
    benchmark::DoNotOptimize(out.surface->pixels);
  }
  allocations.End();
  allocations.Report(state);
  engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}
BENCHMARK(BM_DrawFourteenBottleFrame)
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->Unit(benchmark::kMillisecond);

// Pours on level 1992 as the window draws them, frame by frame at 1080x1920: the first bottle
// of the top row, given three layers of one colour, pours them into the first of the bottom
// row, emptied, and back, for as long as the benchmark runs (as the game benchmark's pours
// do): the bottle lifts, moves, turns, pours and goes back, the stream falls, both levels
// change. Only the drawing is timed and counted; the game's frames between are not.
struct PourRun {
  engine::GameSession session;
  PourPair pair{};

  PourRun() : session(Options(DataDir(), 1992), MakeGameHooks()) {}

  static engine::Result<std::unique_ptr<PourRun>> Start() {
    auto run = std::make_unique<PourRun>();
    ENGINE_TRY(run->session.Start());
    for (int i = 0; i < 150; ++i) run->session.Step(1.0f / 60);
    GameManager* game = GameManager::instance;
    if (!game || game->tubeListInGame.size() < 14)
      return engine::Error{"the level does not have fourteen bottles"};
    if (game->levelGen) game->levelGen->numberBottleWin = 1000;  // no pour wins the level
    TubeController* source = game->tubeListInGame[0].get();
    TubeController* target = game->tubeListInGame[7].get();
    const engine::Color c = source->bottleColors[0];
    source->bottleColors = {c, c, c, c};
    source->InitTube(3);
    target->InitTube(0);
    run->pair = {source, target};
    run->Frame();
    return run;
  }
  // The next frame of the game, a pour starting whenever both bottles rest.
  void Frame() {
    PourAgain(pair);
    session.Step(1.0f / 60);
    engine::AudioSource::TakePlayed();
  }
};

void BM_DrawPourFrame(benchmark::State& state) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  Offscreen out(1080, 1920);
  engine::SceneRenderer drawer(out.renderer, MakeGameArt(), {out.surface, false});
  engine::Result<std::unique_ptr<PourRun>> run = PourRun::Start();
  if (!run) {
    state.SkipWithError(run.error().c_str());
    return;
  }
  // A whole pour first: what the pours show is painted once.
  for (int i = 0; i < 120; ++i) {
    (*run)->Frame();
    drawer.Draw((*run)->session.scene());
  }
  DrawAllocations allocations;
  for (auto _ : state) {
    state.PauseTiming();
    (*run)->Frame();
    state.ResumeTiming();
    allocations.Begin();
    drawer.Draw((*run)->session.scene());
    SDL_RenderFlush(out.renderer);
    allocations.End();
    benchmark::DoNotOptimize(out.surface->pixels);
  }
  allocations.Report(state);
  engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}
BENCHMARK(BM_DrawPourFrame)->Unit(benchmark::kMillisecond);

// The same pour as the window shows it in a window of 540x960: each frame's signature taken,
// the picture drawn and scaled to the window. Argument 0: drawn and scaled whole; 1: only the
// part that changed drawn over the picture kept and scaled ("drawn" is the share of the
// picture drawn).
void BM_ShowPourFrame(benchmark::State& state) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  const bool byParts = state.range(0) != 0;
  constexpr int kWinW = 540, kWinH = 960;
  Offscreen out(1080, 1920);
  std::vector<uint32_t> window(static_cast<size_t>(kWinW) * kWinH);
  engine::SceneRenderer drawer(out.renderer, MakeGameArt(), {out.surface, false});
  engine::FrameSignature signature;
  engine::Result<std::unique_ptr<PourRun>> started = PourRun::Start();
  if (!started) {
    state.SkipWithError(started.error().c_str());
    return;
  }
  PourRun& run = **started;
  for (int i = 0; i < 120; ++i) {
    run.Frame();
    signature.Take(run.session.scene());
    drawer.Draw(run.session.scene());
  }
  double drawn = 0;
  const auto* pixels = static_cast<const uint32_t*>(out.surface->pixels);
  for (auto _ : state) {
    state.PauseTiming();
    run.Frame();
    state.ResumeTiming();
    if (!signature.Take(run.session.scene())) continue;
    const engine::FrameSignature::Damage& d = signature.damage();
    if (!byParts || d.whole) {
      drawer.Draw(run.session.scene(), nullptr, byParts ? &signature.ui() : nullptr);
      SDL_RenderFlush(out.renderer);
      engine::ScaleBilinear(pixels, 1080, 1920, 1080, window.data(), kWinW, kWinH, kWinW);
      drawn += 1;
      continue;
    }
    if (d.empty()) continue;
    const SDL_Rect changed{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
    const SDL_Rect at = drawer.Draw(run.session.scene(), &changed, &signature.ui());
    SDL_RenderFlush(out.renderer);
    engine::ScaleBilinearPart(pixels, 1080, 1920, 1080, window.data(), kWinW, kWinH, kWinW,
                              {(at.x - 1) / 2 - 2, (at.y - 1) / 2 - 2, (at.x + at.w + 1) / 2 + 2,
                               (at.y + at.h + 1) / 2 + 2});
    drawn += static_cast<double>(at.w) * at.h / (1080.0 * 1920.0);
  }
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
  engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}
BENCHMARK(BM_ShowPourFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
