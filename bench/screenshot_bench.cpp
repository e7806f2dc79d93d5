// Writing the screenshot: a 1080x1920 frame of a fourteen-bottle level, drawn as the screenshot
// draws it, encoded as a PNG file (the counter "KiB" is the file's size).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/art/game_art.h"
#include "app/game_hooks.h"
#include "platform/core/log.h"
#include "platform/desktop/portable/png_writer.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"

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

}  // namespace
