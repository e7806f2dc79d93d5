/*
 * Runs a game session on the desktop, either to write one picture to a PNG file or to play in an
 * SDL window. Both ways draw through a render hook into a surface in memory with SDL's software
 * renderer. The window loop waits for the next frame while handling events, pumps the browser,
 * steps the session and copies the picture to the window when it changed or was uncovered. Objects
 * must go in a fixed order: the hook first, then drawer and session, then renderer, surface and
 * window.
 */
#include "platform/desktop/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/desktop/mixer_audio_output.h"
#include "platform/desktop/native_window.h"
#include "platform/desktop/portable/desktop_browser.h"
#include "platform/desktop/portable/frame_pacer.h"
#include "platform/desktop/portable/frame_signature.h"
#include "platform/desktop/portable/pixel_canvas.h"
#include "platform/desktop/portable/png_writer.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/url_opener.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "platform/ui/input_field.h"
#include "platform/webview/host_window.h"
#include "platform/webview/web_view.h"

namespace engine {

namespace {

constexpr int kWindowHeight = 960;
// The longest step the game sees. After a stall of 3 seconds it moves on by 0.1, and the rest is
// dropped rather than caught up.
constexpr float kMaxFrameSeconds = 0.1f;

// The status of a run that cannot go on, with its message.
int Fail(const std::string& message, std::string* error) {
  // The caller may pass null when it does not want the text; the status is the same.
  if (error) *error = message;
  return 2;
}

int NoDisplay(const std::string& why, std::string* error) {
  return Fail("cannot open a window: no display (" + why +
                  "). Use --headless to play from a script without a window, or --screenshot FILE "
                  "--frames N to draw a picture offscreen.",
              error);
}

// Where the painted pictures of the art are kept: the data folder's cache.
std::string PictureFolder() {
  // Stays empty without a data folder, instead of becoming a relative "cache" path.
  const std::string& data = PlayerPrefs::DataDir();
  return data.empty() ? std::string() : (std::filesystem::path(data) / "cache").string();
}

// Handles only editing keys, and only while a field has the focus. Typed characters come
// separately as SDL_TEXTINPUT events, which is why a plain "v" does nothing here.
void HandleKey(const SDL_KeyboardEvent& key) {
  InputField* field = InputField::focused();
  if (!field) return;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE: field->Backspace(); break;
    case SDLK_DELETE: field->Delete(); break;
    case SDLK_LEFT: field->MoveCaretLeft(); break;
    case SDLK_RIGHT: field->MoveCaretRight(); break;
    case SDLK_HOME: field->MoveCaretToStart(); break;
    case SDLK_END: field->MoveCaretToEnd(); break;
    case SDLK_v:
      if (ctrl && SDL_HasClipboardText()) {
        // SDL hands over a copy that the caller must release with SDL_free.
        char* text = SDL_GetClipboardText();
        if (text) {
          field->InsertText(text);
          SDL_free(text);
        }
      }
      break;
    default: break;
  }
}

}  // namespace

// Plays the script and then o.frames frames, drawing only the last one. SDL_Init is not called,
// since a surface and its software renderer live in memory and need no display.
int RunScreenshot(RunOptions options, GameHooks hooks, SceneArt art,
                  const std::vector<ScriptCommand>& script, std::string* failure) {
  GameSession session(std::move(options), std::move(hooks));
  std::string error;
  if (!session.Start(&error)) return Fail(error, failure);
  // The options were moved into the session, so from here on they are read from there.
  const RunOptions& o = session.options();

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, o.screenWidth, o.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return Fail(std::string("cannot make the picture: ") + SDL_GetError(), failure);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return Fail(std::string("cannot make the software renderer: ") + SDL_GetError(), failure);
  }
  int status = 0;
  {
    // The enclosing block ends the drawer's life before the renderer it draws with is destroyed
    // below.
    SceneRenderer drawer(renderer, std::move(art), {surface, true, PictureFolder()});
    bool drawNow = false;
    // The hook stays idle until drawNow is set, so the script and the leading frames cost no
    // drawing.
    int hook = session.scene().AddRenderHook([&] {
      if (drawNow) drawer.Draw(session.scene());
    });
    ScriptRunner runner(session);
    if (!runner.Run(script, std::cout, &error)) {
      status = Fail("script " + o.scriptPath + ", " + error, failure);
    } else {
      // With 10 frames, nine run undrawn and the tenth is drawn; with 1 or fewer, the single frame
      // below still runs.
      for (int i = 0; i + 1 < o.frames; ++i) runner.Frame();
      drawNow = true;
      runner.Frame();
      // SDL may batch draw commands; without the flush the pixels read next could be incomplete.
      SDL_RenderFlush(renderer);
      if (const Result<> written = PngWriter::WriteOpaque(o.screenshotPath, surface->w, surface->h,
                                                          surface->pixels, surface->pitch);
          !written)
        status = Fail(written.error(), failure);
    }
    // The hook holds references to drawer and drawNow, so it must be gone before they are.
    session.scene().RemoveHook(hook);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return status;
}

namespace {

// Shows the picture in the window (its surface), scaled to fit (PictureFit), the bars in `bars`.
void Present(SDL_Window* window, SDL_Surface* picture, Color bars) {
  // Asked for anew at each call, because SDL replaces the window's surface when the window changes
  // size.
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (!shown) return;
  const PictureFit v = PictureFit::Of(shown->w, shown->h, picture->w, picture->h);
  SDL_Rect dst{v.left(), v.top(), v.width, v.height};
  // The scaler below writes straight into the surface's memory, so the target must not reach past
  // its edges.
  SDL_IntersectRect(&dst, &shown->clip_rect, &dst);
  // Adding 0.5 rounds to the nearest step: a channel of 0.5 becomes 128.
  const Uint32 bar = SDL_MapRGB(shown->format, static_cast<Uint8>(Clamp01(bars.r) * 255 + 0.5f),
                                static_cast<Uint8>(Clamp01(bars.g) * 255 + 0.5f),
                                static_cast<Uint8>(Clamp01(bars.b) * 255 + 0.5f));
  // Top, bottom, left and right bars, the side ones only as tall as the picture so that none
  // overlap. A target of 540x960 at y = 20 in a 540x1000 window leaves two bars 20 high and sides
  // of width 0, which are skipped.
  const SDL_Rect sides[4] = {{0, 0, shown->w, dst.y},
                             {0, dst.y + dst.h, shown->w, shown->h - dst.y - dst.h},
                             {0, dst.y, dst.x, dst.h},
                             {dst.x + dst.w, dst.y, shown->w - dst.x - dst.w, dst.h}};
  for (const SDL_Rect& r : sides) {
    if (r.w > 0 && r.h > 0) SDL_FillRect(shown, &r, bar);
  }
  const SDL_PixelFormat* f = shown->format;
  // Matches the picture's ARGB8888 colour masks. Alpha is not compared, so a window format without
  // it qualifies too.
  const bool sameLayout =
      f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
  if (sameLayout && dst.w > 0 && dst.h > 0) {
    if (SDL_MUSTLOCK(shown)) SDL_LockSurface(shown);
    // Pitches are in bytes and the pointers step in 32-bit pixels, hence the division by 4.
    auto* out = static_cast<uint32_t*>(shown->pixels) +
                static_cast<size_t>(dst.y) * (shown->pitch / 4) + dst.x;
    ScaleBilinear(static_cast<const uint32_t*>(picture->pixels), picture->w, picture->h,
                  static_cast<size_t>(picture->pitch / 4), out, dst.w, dst.h,
                  static_cast<size_t>(shown->pitch / 4));
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
  } else {
    // Any other pixel layout goes through SDL, which converts while it scales.
    SDL_BlitScaled(picture, nullptr, shown, &dst);
  }
  SDL_UpdateWindowSurface(window);
}

}  // namespace

// Sets up SDL, the window and the platform services, runs the loop until the window is closed, and
// takes everything down in reverse. Each early return releases just what exists by then.
int RunWindow(RunOptions options, GameHooks hooks, SceneArt art, std::string* failure) {
  if (!options.screenGiven) {
    options.screenWidth = 1080;
    options.screenHeight = 1920;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError(), failure);
  // X11 shows a picture in memory as it is: no OpenGL context is made just to show it (one that
  // a virtual display emulates in software costs far more than the picture).
  const char* driver = SDL_GetCurrentVideoDriver();
  // Default priority lets a value from the environment win over this one.
  if (driver && std::string(driver) == "x11")
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const int winH = kWindowHeight;
  // Keeps the picture's shape at a fixed height: 1080x1920 gives 960 * 1080 / 1920 = 540 wide. The
  // minimum of 1 covers very narrow pictures.
  const int winW = std::max(1, winH * options.screenWidth / options.screenHeight);
  SDL_Window* window = SDL_CreateWindow(Application::productName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    // Copied first, because the text belongs to SDL and the clean-up calls may change it.
    std::string why = SDL_GetError();
    SDL_Quit();
    return NoDisplay(why, failure);
  }
  // The picture is drawn in memory by the software renderer, as a screenshot is (the same
  // pixels for the same frame), and shown in the window scaled to fit, only when it changed.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(
      0, options.screenWidth, options.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture) : nullptr;
  if (!renderer) {
    std::string why = SDL_GetError();
    if (picture) SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return Fail("cannot draw in the window: " + why, failure);
  }

  std::shared_ptr<MixerAudioOutput> audio = MixerAudioOutput::Open();
  AudioSource::SetOutput(audio);
  PlatformServices::SetOpenUrl([](const std::string& url) { return UrlOpener::Open(url); });
  PlatformServices::SetClipboard([](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warning(std::string("desktop: clipboard: ") + SDL_GetError());
  });
  // Web pages open in a browser window over the game's (the browser is loaded with the first
  // one); its events arrive when the loop pumps it, once a frame.
  auto browser = std::make_shared<DesktopBrowser>();
  WebView::SetPlatform(browser);

  int status = 0;
  {
    // The session lives in this block so that it ends before the services and SDL objects that it
    // uses are taken away.
    GameSession session(std::move(options), std::move(hooks));
    std::string error;
    if (!session.Start(&error)) {
      status = Fail(error, failure);
    } else {
      const int pictureW = session.options().screenWidth, pictureH = session.options().screenHeight;
      SceneRenderer drawer(renderer, std::move(art), {picture, false, PictureFolder()});
      FrameSignature signature;
      bool drawn = false;
      // The frame is drawn where the renderer draws, and only when it shows something new.
      int hook = session.scene().AddRenderHook([&] {
        // With nothing new to show, the surface keeps the previous frame and drawn stays false, so
        // the copy to the window is skipped as well.
        if (!signature.Take(session.scene())) return;
        drawer.Draw(session.scene());
        SDL_RenderFlush(renderer);
        drawn = true;
      });
      // Window points to picture pixels (origin bottom left).
      auto toPicture = [&](int x, int y) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const PictureFit v = PictureFit::Of(w, h, pictureW, pictureH);
        // Takes off the bars, undoes the scale and flips y, which runs downwards in the window. At
        // scale 0.5 without bars, the point (270, 240) lands on (540, 1440) in a picture 1920
        // high.
        return Vector2{(x - v.x) / v.scale, pictureH - (y - v.y) / v.scale};
      };
      // Where the picture is on the screen, for the browser's windows that sit over parts of it.
      const std::uint64_t nativeId = NativeWindowId(window);
      // Built afresh for each frame, since position and size change with the window; only the
      // native id and the picture's size stay fixed.
      auto hostWindow = [&] {
        HostWindow host;
        host.nativeId = nativeId;
        SDL_GetWindowPosition(window, &host.client.x, &host.client.y);
        SDL_GetWindowSize(window, &host.client.width, &host.client.height);
        host.pictureWidth = pictureW;
        host.pictureHeight = pictureH;
        return host;
      };
      // The one handler for both the waiting loop and the polling loop, so an event has the same
      // effect wherever it is picked up. The loop's state comes in by reference.
      auto handle = [&](const SDL_Event& e, bool& running, bool& paused, bool& uncovered) {
        switch (e.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
              Input::PointerDown(toPicture(e.button.x, e.button.y));
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
              Input::PointerUp(toPicture(e.button.x, e.button.y));
            break;
          case SDL_MOUSEMOTION:
            Input::PointerMove(toPicture(e.motion.x, e.motion.y));
            break;
          case SDL_MOUSEWHEEL:
            Input::Scroll(e.wheel.preciseY);
            break;
          case SDL_TEXTINPUT:
            if (InputField* f = InputField::focused()) f->InsertText(e.text.text);
            break;
          case SDL_KEYDOWN:
            HandleKey(e.key);
            break;
          case SDL_WINDOWEVENT:
            // Leaving the window (to the browser, say) pauses the game; coming back resumes.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused) {
              // The flag makes repeated focus events harmless: SetPaused is called only when the
              // state changes.
              paused = true;
              session.scene().SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused) {
              paused = false;
              session.scene().SetPaused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
              // Needed even when the game draws nothing new, as the window's own contents may be
              // lost or have another size.
              uncovered = true;  // the window shows the picture again
            }
            break;
          default:
            break;
        }
      };
      // SDL sends SDL_TEXTINPUT events only while text input is on.
      SDL_StartTextInput();
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      auto clock = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
      FramePacer pacer;
      double last = clock();
      // Pacer and loop share one clock and starting time, so the first frame's dt is measured from
      // here.
      pacer.Start(last);
      bool running = true, paused = false, uncovered = true;
      while (running) {
        // Sleep until the next frame is due, waking for events meanwhile.
        SDL_Event e;
        // The time left is worked out again after every event, so a burst of events does not push
        // the frame back.
        for (double left = pacer.Remaining(clock()); running && left > 0;
             left = pacer.Remaining(clock())) {
          if (left > 0.002) {
            // Waits in whole milliseconds and stops early: 16.5 ms left gives a 15 ms wait, and
            // the sleep below covers the remainder. The 2 ms threshold keeps the timeout at 1 or
            // more; -1 would make SDL wait without end.
            if (SDL_WaitEventTimeout(&e, static_cast<int>(left * 1000) - 1))
              handle(e, running, paused, uncovered);
          } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
          }
        }
        while (running && SDL_PollEvent(&e)) handle(e, running, paused, uncovered);
        if (!running) break;
        const double now = clock();
        // Keep to the game's frame rate (the display's when the game names none).
        int fps = Application::targetFrameRate();
        if (fps <= 0) {
          SDL_DisplayMode mode;
          // SDL reports a refresh rate of 0 when it does not know it; 60 stands in then and when
          // the query fails.
          fps = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0
                    ? mode.refresh_rate
                    : 60;
        }
        pacer.FrameStarted(now, fps);
        // Measured time, not the ideal frame length, so game time follows the clock when frames
        // come late.
        const float dt = static_cast<float>(now - last);
        last = now;
        // The browser's windows follow the game's window as it moves or changes size.
        browser->SetHostWindow(hostWindow());
        // Pumped before the step, so that the browser's events are delivered ahead of this frame's
        // game logic.
        browser->Pump();
        session.Step(std::clamp(dt, 0.0f, kMaxFrameSeconds));
        // uncovered starts as true, so the first pass fills the window even if nothing was drawn.
        if (drawn || uncovered) {
          const Camera* cam = Camera::main();
          Present(window, picture, cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.15f, 1});
          drawn = uncovered = false;
        }
      }
      SDL_StopTextInput();
      // The hook refers to the drawer, the signature and the drawn flag, which all end with this
      // block.
      session.scene().RemoveHook(hook);
    }
  }
  // The services are detached while SDL still runs, because the clipboard function calls into it
  // and the audio output has to be let go before SDL_Quit.
  AudioSource::SetOutput(nullptr);
  audio.reset();
  PlatformServices::SetOpenUrl(nullptr);
  PlatformServices::SetClipboard(nullptr);
  WebView::SetPlatform(nullptr);
  // The renderer draws into the picture, so it goes before the surface.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(picture);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace engine
