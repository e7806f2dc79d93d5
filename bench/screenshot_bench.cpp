// Writing the screenshot: a 1080x1920 frame of a fourteen-bottle level, drawn as the screenshot
// draws it, encoded as a PNG file (the counter "KiB" is the file's size). And the screenshot
// mode's peak memory on a first start: the game executable run in a new data folder.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/art/game_art.h"
#include "app/game_hooks.h"
#include "platform/core/log.h"
#include "platform/desktop/portable/png_writer.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void BM_ScreenshotWrite(benchmark::State& state) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  std::string folder = (fs::temp_directory_path() / "bottles-shot-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    engine::RunOptions o;
    o.dataDir = folder;
    o.prefs = {{"Start", 1}, {"CurrentLevel", 1222}};
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    o.screenGiven = true;
    engine::GameSession session(o, MakeGameHooks());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    const engine::Result<> started = renderer ? session.Start() : engine::Result<>{};
    if (!renderer || !started) {
      state.SkipWithError(renderer ? started.error().c_str() : "no software renderer");
    } else {
      // Past the splash: the level as the player sees it.
      for (int i = 0; i < 120; ++i) session.Step(1.0f / 60);
      {
        engine::SceneRenderer drawer(renderer, MakeGameArt(), {surface, true, ""});
        drawer.Draw(session.scene());
        SDL_RenderFlush(renderer);
      }
      const std::string path = folder + "/shot.png";
      for (auto _ : state) {
        const engine::Result<> written = engine::PngWriter::WriteOpaque(
            path, surface->w, surface->h, surface->pixels, surface->pitch);
        if (!written) {
          state.SkipWithError(written.error().c_str());
          break;
        }
      }
      std::error_code ec;
      state.counters["KiB"] = static_cast<double>(fs::file_size(path, ec)) / 1024.0;
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}
BENCHMARK(BM_ScreenshotWrite)->Unit(benchmark::kMillisecond);

// `bottles --data-dir NEW --screenshot FILE --frames N` (N = 1: the splash frame; 200: past the
// splash), each iteration in a new, empty data folder; the counter "peakMiB" is the child's
// peak resident memory (its maximum RSS, as /usr/bin/time reports it).
void BM_ScreenshotFirstStartPeak(benchmark::State& state) {
  std::string exe = BOTTLES_BINARY_DIR "/app/bottles";
  std::string frames = std::to_string(state.range(0));
  double peakKiB = 0;
  for (auto _ : state) {
    std::string folder = (fs::temp_directory_path() / "bottles-peak-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
      state.SkipWithError("no temporary folder");
      break;
    }
    std::string dataFlag = "--data-dir", shotFlag = "--screenshot", framesFlag = "--frames";
    std::string shot = folder + "/shot.png";
    char* argv[] = {exe.data(),  dataFlag.data(),   folder.data(), shotFlag.data(),
                    shot.data(), framesFlag.data(), frames.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      state.SkipWithError("the screenshot run failed");
      break;
    }
    peakKiB += static_cast<double>(usage.ru_maxrss);
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  state.counters["peakMiB"] =
      peakKiB / 1024.0 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ScreenshotFirstStartPeak)
    ->Arg(1)
    ->Arg(200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
