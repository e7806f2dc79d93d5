#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// The blend of an unscaled copy of one ARGB8888 picture onto another, computed to the pixel as
// SDL 2's software renderer computes it for the blend mode BLEND, four pixels at a time:
//   without a colour or alpha modulation, per pixel alpha a: none of it where a is 0, the
//   source where a is 255, else for each channel ((s * m) >> 8) + ((d * (255 - a)) >> 8),
//   with m = a for the colours and 255 for the alpha;
//   with one: the source's colours times the colour modulation / 255 and its alpha times the
//   alpha modulation / 255 (each rounded down), the colours then times that alpha / 255, and
//   each channel c + (255 - alpha) * d / 255 (every division rounded down).
// Pitches count pixels.
class SoftwareBlend {
 public:
  struct Modulation {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool any() const { return (r & g & b) != 255 || a != 255; }
  };
  static void Copy(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch, int width,
                   int height, Modulation mod);
};

}  // namespace engine
