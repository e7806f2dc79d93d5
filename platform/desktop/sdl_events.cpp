/*
 * Translates SDL events into WindowEvent values and reads the clipboard. FromSdlEvent picks the
 * kind by event type and fills only the fields that kind uses, leaving the others at their
 * defaults. It keeps no state between calls, so the caller gets one answer, or nothing, for each
 * event.
 */
#include "platform/desktop/sdl_events.h"

#include <SDL.h>

namespace engine {
namespace {

// The editing keys; "v" is the paste key with Ctrl held.
constexpr struct {
  SDL_Keycode sym;
  WindowEvent::Key key;
} kKeys[] = {{SDLK_BACKSPACE, WindowEvent::Key::BACKSPACE}, {SDLK_DELETE, WindowEvent::Key::DELETE},
             {SDLK_LEFT, WindowEvent::Key::LEFT},           {SDLK_RIGHT, WindowEvent::Key::RIGHT},
             {SDLK_HOME, WindowEvent::Key::HOME},           {SDLK_END, WindowEvent::Key::END}};

std::optional<WindowEvent::Key> KeyOf(const SDL_KeyboardEvent& key) {
  // A plain "v" is not in the table and gives nothing here; its character arrives as
  // SDL_TEXTINPUT. KMOD_CTRL matches either Ctrl key.
  if (key.keysym.sym == SDLK_v && (key.keysym.mod & KMOD_CTRL) != 0) return WindowEvent::Key::PASTE;
  for (const auto& k : kKeys) {
    if (k.sym == key.keysym.sym) return k.key;
  }
  return std::nullopt;
}

// Pairs the position with the window's size at translation time, both in SDL's window coordinates,
// so the point can be scaled to another resolution.
WindowEvent At(WindowEvent::Kind kind, int x, int y, SDL_Window* window) {
  WindowEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  SDL_GetWindowSize(window, &e.windowWidth, &e.windowHeight);
  return e;
}

WindowEvent Of(WindowEvent::Kind kind) {
  WindowEvent e;
  e.kind = kind;
  return e;
}

}  // namespace

std::optional<WindowEvent> FromSdlEvent(const SDL_Event& e, SDL_Window* window) {
  using Kind = WindowEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      return Of(Kind::QUIT);
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return At(Kind::PRESS, e.button.x, e.button.y, window);
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      return At(Kind::RELEASE, e.button.x, e.button.y, window);
    case SDL_MOUSEMOTION:
      return At(Kind::MOVE, e.motion.x, e.motion.y, window);
    case SDL_MOUSEWHEEL: {
      WindowEvent w = Of(Kind::SCROLL);
      // preciseY keeps the fractions of a step that smooth wheels and touchpads send.
      w.scroll = e.wheel.preciseY;
      return w;
    }
    case SDL_TEXTINPUT: {
      WindowEvent w = Of(Kind::TEXT);
      w.text = e.text.text;
      return w;
    }
    // The repeat flag is not tested, so a held key yields one event for each repeat SDL sends.
    case SDL_KEYDOWN: {
      std::optional<WindowEvent::Key> key = KeyOf(e.key);
      if (!key) return std::nullopt;
      WindowEvent w = Of(Kind::KEY);
      w.key = *key;
      return w;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          return Of(Kind::FOCUS_LOST);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return Of(Kind::FOCUS_GAINED);
        // Three causes, one answer: after each of them the window's contents may need drawing
        // again.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          return Of(Kind::UNCOVERED);
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

std::optional<std::string> ReadClipboardText() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  // SDL hands over an allocated string that must go back through SDL_free, so the text is copied
  // first.
  std::string copy = text;
  SDL_free(text);
  return copy;
}

}  // namespace engine
