#pragma once
#include <cstdint>

struct SDL_Window;

namespace engine {

// The window system's id of an SDL window: its X11 window, or 0 when it is of another kind.
// (Kept apart: the X11 headers that it needs define names that the rest of the code uses.)
std::uint64_t NativeWindowId(SDL_Window* window);

}  // namespace engine
