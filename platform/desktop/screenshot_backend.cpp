/*
 * Plays an optional script, steps the session's clock through a number of frames and saves the
 * last one as a PNG. Open must come before Run, which takes the parsed script from script_.
 * Drawing happens in a render hook that stays idle until the last frame.
 */
#include "platform/desktop/screenshot_backend.h"

#include <SDL.h>

#include <optional>
#include <utility>

#include "platform/desktop/offscreen_picture.h"
#include "platform/desktop/picture_folder.h"
#include "platform/desktop/portable/png_writer.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"

namespace engine {

ScreenshotBackend::ScreenshotBackend(SceneArt art, std::istream& in, std::ostream& out)
    : art_(std::move(art)), in_(in), out_(out) {}

Result<> ScreenshotBackend::Open(const RunOptions& options, const GameHooks& hooks) {
  if (options.scriptPath.empty()) return {};
  script_ = ENGINE_TRY(ReadScript(options.scriptPath, in_, hooks.commands));
  return {};
}

Result<> ScreenshotBackend::Run(GameSession& session) {
  const RunOptions& o = session.options();
  OffscreenPicture picture;
  ENGINE_TRY(picture.Make(o.screenWidth, o.screenHeight));
  // Moves art_ into the drawer, so one backend serves one Run.
  std::optional<SceneRenderer> drawer(
      std::in_place, picture.renderer, std::move(art_),
      SceneRenderer::Target{picture.surface, true, PaintedPictureFolder()});
  bool drawNow = false;
  // The hook captures locals by reference, so it must be removed before Run returns.
  const int hook = session.scene().AddRenderHook([&] {
    if (drawNow && drawer) drawer->Draw(session.scene());
  });
  ScriptRunner runner(session);
  Result<> done = runner.Run(script_, out_);
  if (!done) {
    done = Error{"script " + o.scriptPath + ", " + done.error()};
  } else {
    // With frames = 3, two frames pass undrawn and the third is drawn; 0 or 1 still draws one.
    for (int i = 0; i + 1 < o.frames; ++i) runner.Frame();
    drawNow = true;
    runner.Frame();
    // SDL may still hold queued draws; the flush puts them into the surface whose pixels are
    // written below.
    SDL_RenderFlush(picture.renderer);
    // The picture is drawn: what drew it (its textures, its fonts) goes before the file is
    // written.
    drawer.reset();
    done = PngWriter::WriteOpaque(o.screenshotPath, picture.surface->w, picture.surface->h,
                                  picture.surface->pixels, picture.surface->pitch);
  }
  session.scene().RemoveHook(hook);
  return done;
}

}  // namespace engine
