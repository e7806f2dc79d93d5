/*
 * Turn works out where the turned picture lies, then walks that box pixel by pixel and goes back
 * from each to its place in the source, so rounding leaves no holes between pixels. Where Turn
 * answers false, box_ and pixels_ still hold the previous turn, so its answer has to be checked
 * before they are read.
 */
#include "platform/desktop/portable/software_turn.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Rotate(double sx, double sy, double sine, double cosine, double cx, double cy, double* dx,
            double* dy) {
  sx -= cx;
  sy -= cy;
  *dx = cosine * sx - sine * sy + cx;
  *dy = sine * sx + cosine * sy + cy;
}

// One channel (the byte at shift) of SDL's bilinear blend.
inline uint32_t Blend(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int shift, int ex,
                      int ey) {
  const int a = static_cast<int>((c00 >> shift) & 255), b = static_cast<int>((c01 >> shift) & 255);
  const int c = static_cast<int>((c10 >> shift) & 255), d = static_cast<int>((c11 >> shift) & 255);
  // The shift rounds a negative difference down: from 200 to 199 an ex of 1 already gives 199.
  // From 100 to 200 an ex of 32768 gives 150.
  const int t1 = ((((b - a) * ex) >> 16) + a) & 0xff;
  const int t2 = ((((d - c) * ex) >> 16) + c) & 0xff;
  return static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << shift;
}

}  // namespace

bool SoftwareTurn::Turn(const uint32_t* src, int width, int height, size_t pitch, double degrees,
                        float centreX, float centreY, bool flipX, bool flipY, bool smooth) {
  if (width < 1 || height < 1) return false;
  const int quarter = static_cast<int>(degrees / 90);
  // 180 / 90 is 2 before and after the cut to an int, so it is refused, as is 0; 45 gives 0
  // against 0.5 and goes on.
  if (quarter == degrees / 90) return false;
  // SDLgfx_rotozoomSurfaceSizeTrig: the box of the four corner pixels' centres, turned.
  const double radians = degrees * (kPi / 180.0);
  const double sine = std::sin(radians), cosine = std::cos(radians);
  const double cx = centreX, cy = centreY;
  double xs[4], ys[4];
  Rotate(0.5, 0.5, sine, cosine, cx, cy, &xs[0], &ys[0]);
  Rotate(width - 0.5, 0.5, sine, cosine, cx, cy, &xs[1], &ys[1]);
  Rotate(0.5, height - 0.5, sine, cosine, cx, cy, &xs[2], &ys[2]);
  Rotate(width - 0.5, height - 0.5, sine, cosine, cx, cy, &xs[3], &ys[3]);
  const int minX =
      static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
  const int maxX =
      static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
  const int minY =
      static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
  const int maxY =
      static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
  // A 2x2 picture turned by 45 degrees about (1, 1) has centres from 0.29 to 1.71 each way, so the
  // box is 0, 0, 2, 2.
  box_ = {minX, minY, maxX - minX, maxY - minY};
  // The turn is clockwise on screen: the sine reversed, in 16.16.
  const int isin = static_cast<int>(-sine * 65536.0), icos = static_cast<int>(cosine * 65536.0);

  // transformSurfaceRGBA.
  const size_t count = static_cast<size_t>(box_.w) * static_cast<size_t>(box_.h);
  pixels_.assign(count, 0);
  const int sw = width - 1, sh = height - 1;
  const int fixedX = static_cast<int>(cx * 65536.0), fixedY = static_cast<int>(cy * 65536.0);
  constexpr int kHalf = 1 << 15;
  uint32_t* out = pixels_.data();
  for (int y = 0; y < box_.h; ++y) {
    const double srcX = box_.x + 0 + 0.5 - cx;
    const double srcY = box_.y + y + 0.5 - cy;
    // Rotate's formula with the reversed sine leads from the box back to the source. Taking off
    // kHalf puts whole numbers on pixel centres: 98304 is column 1 with a fraction of 32768,
    // halfway to column 2.
    int sdx = static_cast<int>((icos * srcX - isin * srcY) + fixedX - kHalf);
    int sdy = static_cast<int>((isin * srcX + icos * srcY) + fixedY - kHalf);
    for (int x = 0; x < box_.w; ++x, ++out) {
      int dx = sdx >> 16, dy = sdy >> 16;
      if (smooth) {
        if (flipX) dx = sw - dx;
        if (flipY) dy = sh - dy;
        // The last column and row are left out, as the blend also reads the neighbours right and
        // below.
        if (dx > -1 && dy > -1 && dx < width - 1 && dy < height - 1) {
          const uint32_t* sp = src + static_cast<size_t>(dy) * pitch + dx;
          uint32_t c00 = sp[0], c01 = sp[1], c10 = sp[pitch], c11 = sp[pitch + 1];
          if (flipX) std::swap(c00, c01), std::swap(c10, c11);
          if (flipY) std::swap(c00, c10), std::swap(c01, c11);
          const int ex = sdx & 0xffff, ey = sdy & 0xffff;
          *out = Blend(c00, c01, c10, c11, 0, ex, ey) | Blend(c00, c01, c10, c11, 8, ex, ey) |
                 Blend(c00, c01, c10, c11, 16, ex, ey) | Blend(c00, c01, c10, c11, 24, ex, ey);
        }
      } else if (static_cast<unsigned>(dx) < static_cast<unsigned>(width) &&
                 static_cast<unsigned>(dy) < static_cast<unsigned>(height)) {
        // Mirrored after the range test, which the mirrored place still meets: column 0 of 4
        // becomes 3.
        if (flipX) dx = sw - dx;
        if (flipY) dy = sh - dy;
        *out = src[static_cast<size_t>(dy) * pitch + dx];
      }
      sdx += icos;
      sdy += isin;
    }
  }
  return true;
}

}  // namespace engine
