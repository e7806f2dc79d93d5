#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Turns an ARGB8888 picture as SDL 2's software renderer turns a texture for
// SDL_RenderCopyEx (SDLgfx_rotateSurface without zoom): the box of the turned picture found
// from its pixel centres turned about the centre, and each of its pixels sampled at the turned
// place in 16.16 fixed point, with SDL's bilinear blend of the four neighbours (smooth) or the
// nearest pixel, mirrored when flipped. Pixels it does not reach stay transparent. The turned
// picture is kept in the object, so turning allocates nothing once it has grown.
class SoftwareTurn {
 public:
  // Where the turned picture goes, relative to the unturned picture's top left corner.
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // False, with nothing done, for a turn by a multiple of 90 degrees (SDL turns those its own
  // way) or a picture under 1x1.
  bool Turn(const uint32_t* src, int width, int height, size_t pitch, double degrees, float centreX,
            float centreY, bool flipX, bool flipY, bool smooth);
  const Box& box() const { return box_; }
  const uint32_t* pixels() const { return pixels_.data(); }  // box().w a row

 private:
  Box box_;
  std::vector<uint32_t> pixels_;
};

}  // namespace engine
