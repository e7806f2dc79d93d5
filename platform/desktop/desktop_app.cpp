#include "platform/desktop/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/desktop/mixer_audio_output.h"
#include "platform/desktop/portable/desktop_browser.h"
#include "platform/desktop/portable/png_writer.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/url_opener.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "platform/ui/input_field.h"
#include "platform/webview/web_view.h"

namespace engine {

namespace {

constexpr int kWindowHeight = 960;
constexpr float kMaxFrameSeconds = 0.1f;

// The status of a run that cannot go on, with its message.
int Fail(const std::string& message, std::string* error) {
  if (error) *error = message;
  return 2;
}

int NoDisplay(const std::string& why, std::string* error) {
  return Fail("cannot open a window: no display (" + why +
                  "). Use --headless to play from a script without a window, or --screenshot FILE "
                  "--frames N to draw a picture offscreen.",
              error);
}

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

int RunScreenshot(RunOptions options, GameHooks hooks, SceneArt art,
                  const std::vector<ScriptCommand>& script, std::string* failure) {
  GameSession session(std::move(options), std::move(hooks));
  std::string error;
  if (!session.Start(&error)) return Fail(error, failure);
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
    SceneRenderer drawer(renderer, std::move(art), {surface, true});
    bool drawNow = false;
    int hook = session.scene().AddRenderHook([&] {
      if (drawNow) drawer.Draw(session.scene());
    });
    ScriptRunner runner(session);
    if (!runner.Run(script, std::cout, &error)) {
      status = Fail("script " + o.scriptPath + ", " + error, failure);
    } else {
      for (int i = 0; i + 1 < o.frames; ++i) runner.Frame();
      drawNow = true;
      runner.Frame();
      SDL_RenderFlush(renderer);
      if (!PngWriter::WriteOpaque(o.screenshotPath, surface->w, surface->h, surface->pixels,
                                  surface->pitch, &error))
        status = Fail(error, failure);
    }
    session.scene().RemoveHook(hook);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return status;
}

int RunWindow(RunOptions options, GameHooks hooks, SceneArt art, std::string* failure) {
  if (!options.screenGiven) {
    options.screenWidth = 1080;
    options.screenHeight = 1920;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError(), failure);
  const int winH = kWindowHeight;
  const int winW = std::max(1, winH * options.screenWidth / options.screenHeight);
  SDL_Window* window = SDL_CreateWindow(Application::productName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::string why = SDL_GetError();
    SDL_Quit();
    return NoDisplay(why, failure);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::string why = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return Fail("cannot draw in the window: " + why, failure);
  }
  // The picture keeps its shape: scaled to fit the window, with bars where the shapes differ.
  SDL_RenderSetLogicalSize(renderer, options.screenWidth, options.screenHeight);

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
    GameSession session(std::move(options), std::move(hooks));
    std::string error;
    if (!session.Start(&error)) {
      status = Fail(error, failure);
    } else {
      const float height = static_cast<float>(session.options().screenHeight);
      SceneRenderer drawer(renderer, std::move(art));
      int hook = session.scene().AddRenderHook([&] { drawer.Draw(session.scene()); });
      SDL_StartTextInput();
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      Uint64 last = SDL_GetPerformanceCounter();
      bool running = true, paused = false;
      while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEBUTTONDOWN:
              if (e.button.button == SDL_BUTTON_LEFT)
                Input::PointerDown({static_cast<float>(e.button.x), height - static_cast<float>(e.button.y)});
              break;
            case SDL_MOUSEBUTTONUP:
              if (e.button.button == SDL_BUTTON_LEFT)
                Input::PointerUp({static_cast<float>(e.button.x), height - static_cast<float>(e.button.y)});
              break;
            case SDL_MOUSEMOTION:
              Input::PointerMove({static_cast<float>(e.motion.x), height - static_cast<float>(e.motion.y)});
              break;
            case SDL_MOUSEWHEEL: Input::Scroll(e.wheel.preciseY); break;
            case SDL_TEXTINPUT:
              if (InputField* f = InputField::focused()) f->InsertText(e.text.text);
              break;
            case SDL_KEYDOWN: HandleKey(e.key); break;
            case SDL_WINDOWEVENT:
              // Leaving the window (to the browser, say) pauses the game; coming back resumes.
              if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused) {
                paused = true;
                session.scene().SetPaused(true);
              } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused) {
                paused = false;
                session.scene().SetPaused(false);
              }
              break;
            default: break;
          }
        }
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / freq);
        last = now;
        browser->Pump();
        session.Step(std::clamp(dt, 0.0f, kMaxFrameSeconds));
        SDL_RenderPresent(renderer);
        // Keep to the game's frame rate when the display does not pace us.
        int fps = Application::targetFrameRate();
        if (fps > 0) {
          double spent = (SDL_GetPerformanceCounter() - now) / freq;
          double wait = 1.0 / fps - spent;
          if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
      }
      SDL_StopTextInput();
      session.scene().RemoveHook(hook);
    }
  }
  AudioSource::SetOutput(nullptr);
  audio.reset();
  PlatformServices::SetOpenUrl(nullptr);
  PlatformServices::SetClipboard(nullptr);
  WebView::SetPlatform(nullptr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace engine
