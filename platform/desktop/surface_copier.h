#pragma once
#include <SDL.h>

namespace engine {

// Copies textures onto the picture a software renderer draws into, itself, for the copies that
// SDL's software renderer makes unscaled with the blend mode BLEND: the same pixels
// (SoftwareBlend), four at a time instead of one. The rectangles are treated as
// SDL_RenderCopyF treats them (the source kept within the texture, the destination's corner
// and size cut to whole pixels, the clip and the picture's edges applied). Textures are read
// in place, so only streaming ARGB8888 textures of a software renderer qualify.
class SurfaceCopier {
 public:
  SurfaceCopier(SDL_Renderer* renderer, SDL_Surface* target);

  // Copies as SDL_RenderCopyF(renderer, texture, src, &dst) would. False, with nothing done,
  // when it is not a copy it makes (scaled, another blend mode or pixel format, no picture).
  bool Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) const;

 private:
  SDL_Renderer* renderer_;
  SDL_Surface* target_;
};

}  // namespace engine
