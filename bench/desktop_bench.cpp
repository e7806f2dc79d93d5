// The desktop backend's two costs: from the start of a run to its first drawn frame (the scene
// built and begun, every sprite and label painted for the first time, or the walls read from the
// painted-picture cache), and one frame of a level
// of fourteen bottles at 1080x1920 and at 2160x3840 drawn with the software renderer once its
// art is painted (with the heap allocations of one drawn frame, "allocs").
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/art/game_art.h"
#include "app/game_hooks.h"
#include "platform/core/log.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"
#include "tests/support/allocation_counter.h"

namespace {

namespace fs = std::filesystem;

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
  const uint64_t before = AllocationCounter::Total();
  for (auto _ : state) {
    drawer.Draw(session.scene());
    SDL_RenderFlush(out.renderer);
    benchmark::DoNotOptimize(out.surface->pixels);
  }
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(AllocationCounter::Total() - before), benchmark::Counter::kAvgIterations);
  engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}
BENCHMARK(BM_DrawFourteenBottleFrame)
    ->Args({1080, 1920})
    ->Args({2160, 3840})
    ->Unit(benchmark::kMillisecond);

}  // namespace
