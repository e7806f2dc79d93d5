#include "platform/desktop/offscreen_picture.h"

#include <string>

namespace engine {

Result<> OffscreenPicture::Make(int width, int height) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return Error{std::string("cannot make the picture: ") + SDL_GetError()};
  renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) return Error{std::string("cannot make the software renderer: ") + SDL_GetError()};
  return {};
}

OffscreenPicture::~OffscreenPicture() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
}

}  // namespace engine
