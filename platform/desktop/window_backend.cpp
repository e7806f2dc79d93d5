#include "platform/desktop/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>
#include <utility>

#include "platform/core/frame_need.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/mixer_audio_output.h"
#include "platform/desktop/picture_folder.h"
#include "platform/desktop/portable/desktop_browser.h"
#include "platform/desktop/portable/event_translator.h"
#include "platform/desktop/portable/frame_pacer.h"
#include "platform/desktop/portable/frame_signature.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/sdl_events.h"
#include "platform/desktop/url_opener.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/session/game_session.h"
#include "platform/webview/web_view.h"

namespace engine {
namespace {

constexpr float kMaxFrameSeconds = 0.1f;

// The event that a task posted from another thread pushes, to wake the loop when it rests.
std::atomic<Uint32> wakeEventType{0};
void PushWakeEvent() {
  SDL_Event e{};
  e.type = wakeEventType.load();
  if (e.type != 0) SDL_PushEvent(&e);
}

// Waits up to `seconds` (infinity: with no time-out) for an event; true when one came.
bool WaitForEvent(SDL_Event& e, double seconds) {
  if (std::isinf(seconds)) return SDL_WaitEvent(&e) != 0;
  // Whole milliseconds, one short: the rest is slept, so that the wait ends on time.
  constexpr double kLongest = 3600;
  if (seconds > 0.002)
    return SDL_WaitEventTimeout(&e, static_cast<int>(std::min(seconds, kLongest) * 1000) - 1) != 0;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return false;
}

}  // namespace

// What the desktop lends the game while the window is open: sound, URLs, the clipboard and the
// browser for web pages (loaded with the first one; its events arrive when the loop pumps it,
// once a frame). Taken back when destroyed.
struct WindowBackend::Services {
  std::shared_ptr<MixerAudioOutput> audio;
  std::shared_ptr<DesktopBrowser> browser;

  Services() {
    audio = MixerAudioOutput::Open();
    AudioSource::SetOutput(audio);
    PlatformServices::SetOpenUrl([](const std::string& url) { return UrlOpener::Open(url); });
    PlatformServices::SetClipboard([](const std::string& text) {
      if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("desktop: clipboard: ") + SDL_GetError());
    });
    browser = std::make_shared<DesktopBrowser>();
    WebView::SetPlatform(browser);
  }
  ~Services() {
    AudioSource::SetOutput(nullptr);
    audio.reset();
    PlatformServices::SetOpenUrl(nullptr);
    PlatformServices::SetClipboard(nullptr);
    WebView::SetPlatform(nullptr);
  }
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
};

WindowBackend::WindowBackend(SceneArt art) : art_(std::move(art)) {}

WindowBackend::~WindowBackend() = default;

Result<> WindowBackend::Open(const RunOptions& options, const GameHooks&) {
  window_ = ENGINE_TRY(DesktopWindow::Open(options.screenWidth, options.screenHeight));
  services_ = std::make_unique<Services>();
  return {};
}

Result<> WindowBackend::Run(GameSession& session) {
  Scene& scene = session.scene();
  SceneRenderer drawer(window_->renderer(), std::move(art_),
                       {window_->picture(), false, PaintedPictureFolder()});
  FrameSignature signature;
  bool drawn = false;
  // What changed in the picture since it was last shown (whole when `part` is empty).
  std::optional<SDL_Rect> part;
  // The frame is drawn where the renderer draws, and only when it shows something new: only the
  // part that changed, over the picture kept from the frame before.
  const int hook = scene.AddRenderHook([&] {
    if (!signature.Take(scene)) return;
    const FrameSignature::Damage& d = signature.damage();
    if (d.empty()) return;
    const SDL_Rect changed{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
    const SDL_Rect at = drawer.Draw(scene, d.whole ? nullptr : &changed, &signature.ui());
    SDL_RenderFlush(window_->renderer());
    // Parts drawn since the picture was last shown add up.
    if (!drawn) {
      part = at;
    } else if (part) {
      SDL_UnionRect(&*part, &at, &*part);
    }
    if (d.whole) part.reset();
    drawn = true;
  });
  EventTranslator events(session.options().screenWidth, session.options().screenHeight);
  events.onPause = [&] { scene.SetPaused(true); };
  events.onResume = [&] { scene.SetPaused(false); };
  events.readClipboard = ReadClipboardText;
  // Any event wakes a frame (input, the window's own, a posted task).
  FrameSchedule schedule;
  auto handle = [&](const SDL_Event& e) {
    schedule.EventCame();
    if (std::optional<WindowEvent> event = FromSdlEvent(e, window_->window()))
      events.Handle(*event);
  };

  SDL_StartTextInput();
  if (wakeEventType.load() == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) wakeEventType.store(type);
  }
  MainThreadQueue::Main().SetWake(PushWakeEvent);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto clock = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  schedule.Start(clock());
  while (!events.quit()) {
    // Sleep until the next frame is due, waking for events meanwhile; at rest, until the scene
    // next needs a frame or an event comes.
    SDL_Event e;
    for (double left = schedule.Wait(clock()); !events.quit() && left > 0;
         left = schedule.Wait(clock())) {
      if (WaitForEvent(e, left)) handle(e);
    }
    while (!events.quit() && SDL_PollEvent(&e)) handle(e);
    if (events.quit()) break;
    const double now = clock();
    // Keep to the game's frame rate (the display's when the game names none).
    int fps = Application::targetFrameRate();
    if (fps <= 0) fps = window_->displayRate();
    const FrameTime time = schedule.FrameStarted(now, fps, kMaxFrameSeconds);
    // The browser's windows follow the game's window as it moves or changes size.
    services_->browser->SetHostWindow(window_->host());
    services_->browser->Pump();
    Time::Pass(time.passed);
    session.Step(time.step);
    const bool uncovered = events.TakeUncovered();
    const bool showed = drawn || uncovered;
    if (showed) {
      const Camera* cam = Camera::main();
      window_->Present(cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.15f, 1},
                       uncovered || !part ? nullptr : &*part);
      drawn = false;
      part.reset();
    }
    // A frame that showed nothing new may be the last for a while: when nothing needs one
    // (a blinking caret and an open browser, whose events come without the window's, do).
    const auto caret = [&] {
      for (const UiDrawItem& item : signature.ui()) {
        if (item.kind == UiDrawItem::Kind::TEXT && item.caret >= 0) return true;
      }
      return false;
    };
    FrameNeed need = FrameNeed::Now();
    if (!showed && !services_->browser->loaded() && !caret()) need = scene.NextFrameNeed();
    schedule.FrameEnded(showed, need.SecondsLeft());
  }
  MainThreadQueue::Main().SetWake(nullptr);
  SDL_StopTextInput();
  scene.RemoveHook(hook);
  return {};
}

}  // namespace engine
