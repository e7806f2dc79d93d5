// The desktop backend's costs: from the start of a run to its first drawn frame (the scene
// built and begun, every sprite and label painted for the first time, or the walls read from the
// painted-picture cache), one frame of a level of fourteen bottles at 1080x1920 and at
// 2160x3840 drawn with the software renderer once its art is painted, and the frames of a pour
// drawn one after the other as the window draws them. Each drawn frame reports its heap
// allocations: "allocs" through operator new, "sdlAllocs" by SDL itself (its malloc, calloc
// and realloc, counted through SDL_SetMemoryFunctions).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/art/game_art.h"
#include "app/game_hooks.h"
#include "platform/core/log.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"
#include "tests/support/allocation_counter.h"

namespace {

namespace fs = std::filesystem;

// SDL's own heap allocations, counted from before SDL's first one.
std::atomic<uint64_t> sdlAllocations{0};
void* SdlMalloc(size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void* SdlCalloc(size_t n, size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::calloc(n, size);
}
void* SdlRealloc(void* p, size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, size);
}
void SdlFree(void* p) { std::free(p); }
const bool sdlCounted = SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree) == 0;

// Allocations of both kinds over the drawing that a benchmark adds up.
struct DrawAllocations {
  uint64_t news = 0, sdl = 0;
  uint64_t newsAt = 0, sdlAt = 0;
  void Begin() {
    newsAt = AllocationCounter::Total();
    sdlAt = sdlAllocations.load();
  }
  void End() {
    news += AllocationCounter::Total() - newsAt;
    sdl += sdlAllocations.load() - sdlAt;
  }
  void Report(benchmark::State& state) const {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(news), benchmark::Counter::kAvgIterations);
    state.counters["sdlAllocs"] =
        benchmark::Counter(static_cast<double>(sdl), benchmark::Counter::kAvgIterations);
    if (!sdlCounted) state.SkipWithError("SDL's allocations cannot be counted");
  }
};

// A software renderer drawing into a picture of the given size.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  Offscreen(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~Offscreen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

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

// A pour on level 1992 (bottle 0 into the empty bottle 12, as a player taps them), its frames
// drawn one after the other at 1080x1920 as the window draws them: the bottle lifts, turns,
// pours and goes back, the liquids' tilt and fill change with every frame. Only the drawing is
// timed and counted; the game's frames between them are not. The pour is played again from the
// start of the level once its frames are drawn.
struct PourRun {
  static constexpr int kPourFrames = 150;
  engine::GameSession session;
  engine::ScriptRunner runner;
  int frame = 0;

  explicit PourRun(engine::GameHooks hooks)
      : session(Options(DataDir(), 1992), std::move(hooks)), runner(session) {}

  static engine::Result<std::unique_ptr<PourRun>> Start() {
    engine::GameHooks hooks = MakeGameHooks();
    std::istringstream text("frames 150\ntap-bottle 0\nframes 2\ntap-bottle 12\n");
    std::vector<engine::ScriptCommand> script =
        ENGINE_TRY(engine::ParseScript(text, hooks.commands));
    auto run = std::make_unique<PourRun>(std::move(hooks));
    ENGINE_TRY(run->session.Start());
    std::ostringstream out;
    ENGINE_TRY(run->runner.Run(script, out));
    return run;
  }
};

void BM_DrawPourFrame(benchmark::State& state) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  Offscreen out(1080, 1920);
  engine::SceneRenderer drawer(out.renderer, MakeGameArt(), {out.surface, false});
  std::unique_ptr<PourRun> run;
  DrawAllocations allocations;
  for (auto _ : state) {
    state.PauseTiming();
    if (!run || run->frame == PourRun::kPourFrames) {
      engine::Result<std::unique_ptr<PourRun>> started = PourRun::Start();
      if (!started) {
        state.SkipWithError(started.error().c_str());
        break;
      }
      run = std::move(*started);
      // The first frame paints what the pour shows for the first time.
      drawer.Draw(run->session.scene());
    }
    run->runner.Frame();
    ++run->frame;
    state.ResumeTiming();
    allocations.Begin();
    drawer.Draw(run->session.scene());
    SDL_RenderFlush(out.renderer);
    allocations.End();
    benchmark::DoNotOptimize(out.surface->pixels);
  }
  allocations.Report(state);
  engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}
BENCHMARK(BM_DrawPourFrame)->Unit(benchmark::kMillisecond);

}  // namespace
