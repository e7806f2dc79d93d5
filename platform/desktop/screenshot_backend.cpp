#include "platform/desktop/screenshot_backend.h"

#include <SDL.h>

#include <optional>
#include <utility>

#include "platform/desktop/picture_folder.h"
#include "platform/desktop/portable/png_writer.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"

namespace engine {
namespace {

// A picture in memory with the software renderer that draws into it, freed with it.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  Offscreen(int width, int height, std::string* error) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
      *error = std::string("cannot make the picture: ") + SDL_GetError();
      return;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) *error = std::string("cannot make the software renderer: ") + SDL_GetError();
  }
  ~Offscreen() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;
};

}  // namespace

ScreenshotBackend::ScreenshotBackend(SceneArt art, std::istream& in, std::ostream& out)
    : art_(std::move(art)), in_(in), out_(out) {}

bool ScreenshotBackend::Open(const RunOptions& options, const GameHooks& hooks,
                             std::string* error) {
  if (options.scriptPath.empty()) return true;
  std::optional<std::vector<ScriptCommand>> script =
      ReadScript(options.scriptPath, in_, hooks.commands, error);
  if (!script) return false;
  script_ = std::move(*script);
  return true;
}

bool ScreenshotBackend::Run(GameSession& session, std::string* failure) {
  const RunOptions& o = session.options();
  std::string error;
  Offscreen picture(o.screenWidth, o.screenHeight, &error);
  if (!picture.renderer) {
    if (failure) *failure = error;
    return false;
  }
  std::optional<SceneRenderer> drawer(
      std::in_place, picture.renderer, std::move(art_),
      SceneRenderer::Target{picture.surface, true, PaintedPictureFolder()});
  bool drawNow = false;
  const int hook = session.scene().AddRenderHook([&] {
    if (drawNow && drawer) drawer->Draw(session.scene());
  });
  ScriptRunner runner(session);
  bool ok = runner.Run(script_, out_, &error);
  if (!ok) {
    error = "script " + o.scriptPath + ", " + error;
  } else {
    for (int i = 0; i + 1 < o.frames; ++i) runner.Frame();
    drawNow = true;
    runner.Frame();
    SDL_RenderFlush(picture.renderer);
    // The picture is drawn: what drew it (its textures, its fonts) goes before the file is
    // written.
    drawer.reset();
    const Result<> written =
        PngWriter::WriteOpaque(o.screenshotPath, picture.surface->w, picture.surface->h,
                               picture.surface->pixels, picture.surface->pitch);
    ok = written.ok();
    if (!ok) error = written.error();
  }
  session.scene().RemoveHook(hook);
  if (!ok && failure) *failure = error;
  return ok;
}

}  // namespace engine
