#pragma once
#include <SDL.h>

#include <vector>

#include "platform/desktop/portable/software_fill.h"

namespace engine {

// Copies textures onto the picture a software renderer draws into, itself, for the copies that
// SDL's software renderer makes unscaled with the blend mode BLEND: the same pixels
// (SoftwareBlend), four at a time instead of one. The rectangles are treated as
// SDL_RenderCopyF treats them (the source kept within the texture, the destination's corner
// and size cut to whole pixels, the clip and the picture's edges applied). Textures are read
// in place, so only streaming ARGB8888 textures of a software renderer qualify.
//
// It also fills untextured geometry in the blend mode BLEND as SDL's software renderer does
// (SoftwareFill), without the surfaces SDL allocates for each triangle.
class SurfaceCopier {
 public:
  SurfaceCopier(SDL_Renderer* renderer, SDL_Surface* target);

  // Copies as SDL_RenderCopyF(renderer, texture, src, &dst) would. False, with nothing done,
  // when it is not a copy it makes (scaled, another blend mode or pixel format, no picture).
  bool Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) const;
  // Draws as SDL_RenderGeometry(renderer, nullptr, vertices, count, indices, indexCount)
  // would. False, with nothing done, when it does not draw it (no picture, another blend mode
  // than the renderer's BLEND, a scale or a viewport, corners out of SoftwareFill's range).
  bool Fill(const SDL_Vertex* vertices, int count, const int* indices, int indexCount);

 private:
  // The renderer's drawing is plain: no scale, no viewport offset.
  bool Plain() const;
  // The clip the software renderer sets on its picture.
  SDL_Rect Clip() const;

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  SoftwareFill fill_;
  std::vector<SoftwareFill::Vertex> vertices_;
};

}  // namespace engine
