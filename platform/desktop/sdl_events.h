#pragma once
#include <optional>
#include <string>

#include "platform/desktop/portable/event_translator.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// An SDL event of `window` in the engine's terms; nothing for one the game does not take
// (another mouse button, a key that edits nothing, ...).
std::optional<WindowEvent> FromSdlEvent(const SDL_Event& event, SDL_Window* window);

// The text on the clipboard; nothing when there is none.
std::optional<std::string> ReadClipboardText();

}  // namespace engine
