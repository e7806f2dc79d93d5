#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/desktop/portable/software_blend.h"
#include "platform/desktop/portable/software_fill.h"
#include "platform/desktop/portable/software_turn.h"

namespace engine {

// Copies textures onto the picture a software renderer draws into, itself, for the copies that
// SDL's software renderer makes unscaled with the blend mode BLEND: the same pixels
// (SoftwareBlend), four at a time instead of one. The rectangles are treated as
// SDL_RenderCopyF treats them (the source kept within the texture, the destination's corner
// and size cut to whole pixels, the clip and the picture's edges applied). Textures are read
// in place, so only streaming ARGB8888 textures of a software renderer qualify.
//
// It also fills untextured geometry in the blend mode BLEND as SDL's software renderer does
// (SoftwareFill), and turns textures with the blend mode BLEND as it does (SoftwareTurn), without
// the surfaces SDL allocates for each triangle and each turned copy.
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
  // Copies as SDL_RenderCopyExF(renderer, texture, nullptr, &dst, degrees, centre, flip) would,
  // for a turn that SDL makes without scaling the texture first (the destination's size cut to
  // whole pixels is the texture's) and not by a multiple of 90 degrees. False, with nothing
  // done, otherwise.
  bool CopyTurned(SDL_Texture* texture, const SDL_FRect& dst, double degrees,
                  const SDL_FPoint* centre, SDL_RendererFlip flip);

 private:
  // A texture it reads in place, with the blend mode BLEND (its size in w, h), with a picture.
  bool Readable(SDL_Texture* texture, int* w, int* h) const;
  // The renderer's drawing is plain: no scale, no viewport offset.
  bool Plain() const;
  // The clip the software renderer sets on its picture.
  SDL_Rect Clip() const;

  SDL_Renderer* renderer_;
  SDL_Surface* target_;
  // Blends src (w x h, pitch in pixels) at (x, y) of the picture as SDL_BlitSurface does, cut to
  // the clip, with the texture's modulation.
  void Blend(const uint32_t* src, size_t pitch, int x, int y, int w, int h,
             SoftwareBlend::Modulation mod) const;

  SoftwareFill fill_;
  SoftwareTurn turn_;
  std::vector<SoftwareFill::Vertex> vertices_;
};

}  // namespace engine
