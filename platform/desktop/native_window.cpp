#include "platform/desktop/native_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

std::uint64_t NativeWindowId(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return static_cast<std::uint64_t>(info.info.x11.window);
  }
#else
  (void)window;
#endif
  return 0;
}

}  // namespace engine
