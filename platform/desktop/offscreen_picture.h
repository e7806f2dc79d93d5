#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/core/result.h"

namespace engine {

// A picture in memory (ARGB8888) with the software renderer that draws into it, both freed
// with it: what a screenshot is drawn into, and what tests and benchmarks draw frames into.
struct OffscreenPicture {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  OffscreenPicture() = default;
  // Made at once (surface and renderer stay null when that fails; Make tells why).
  OffscreenPicture(int width, int height) { (void)Make(width, height); }
  ~OffscreenPicture();
  OffscreenPicture(const OffscreenPicture&) = delete;
  OffscreenPicture& operator=(const OffscreenPicture&) = delete;

  // Makes the picture of that size and its renderer.
  Result<> Make(int width, int height);
  uint32_t* pixels() const { return static_cast<uint32_t*>(surface->pixels); }
};

}  // namespace engine
