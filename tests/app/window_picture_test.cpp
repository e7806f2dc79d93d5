// The window's picture keeps its wall at the size the wall is painted at and scales it into the
// picture on each frame, where the screenshot paints it into its one picture: both show the
// same pixels, on a first start (the wall painted, then kept in the data folder at half size)
// and on a later one (the wall read from there), frame after frame. Only with the desktop
// backend.
#ifdef BOTTLES_WITH_DESKTOP
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/art/game_art.h"
#include "app/game_hooks.h"
#include "platform/core/log.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Picture() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  bool SameAs(const Picture& other) const {
    for (int y = 0; y < surface->h; ++y) {
      const auto* a = static_cast<const char*>(surface->pixels) + y * surface->pitch;
      const auto* b = static_cast<const char*>(other.surface->pixels) + y * other.surface->pitch;
      if (std::memcmp(a, b, static_cast<size_t>(surface->w) * 4) != 0) return false;
    }
    return true;
  }
};

TEST(WindowPicture, ShowsTheScreenshotsPixelsWithTheWallKeptAtHalfSize) {
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  const fs::path data = fs::path(testing::TempDir()) / "window_picture_data";
  fs::remove_all(data);
  engine::RunOptions o;
  o.dataDir = data.string();
  o.prefs = {{"Start", 1}, {"CurrentLevel", 1222}};
  o.screenWidth = 1080;
  o.screenHeight = 1920;
  o.screenGiven = true;
  engine::GameSession session(o, MakeGameHooks());
  const engine::Result<> started = session.Start();
  ASSERT_TRUE(started.ok()) << started.error();
  for (int i = 0; i < 120; ++i) session.Step(1.0f / 60);  // past the splash

  Picture shot, window;
  ASSERT_TRUE(shot.renderer && window.renderer);
  {
    engine::SceneRenderer drawer(shot.renderer, MakeGameArt(), {shot.surface, true, ""});
    drawer.Draw(session.scene());
    SDL_RenderFlush(shot.renderer);
  }
  const std::string folder = (data / "pictures").string();
  for (const char* start : {"first start", "a later start"}) {
    SCOPED_TRACE(start);
    engine::SceneRenderer drawer(window.renderer, MakeGameArt(), {window.surface, false, folder});
    for (int frame = 0; frame < 3; ++frame) {
      SDL_FillRect(window.surface, nullptr, 0);
      drawer.Draw(session.scene());
      SDL_RenderFlush(window.renderer);
      EXPECT_TRUE(window.SameAs(shot)) << "frame " << frame;
    }
    int halves = 0;
    for (const auto& f : fs::directory_iterator(folder))
      halves += f.path().filename().string().find("-half") != std::string::npos;
    EXPECT_EQ(halves, 1);
  }
  engine::Log::SetThreshold(engine::LogLevel::INFO);
  fs::remove_all(data);
}

}  // namespace

#endif  // BOTTLES_WITH_DESKTOP
