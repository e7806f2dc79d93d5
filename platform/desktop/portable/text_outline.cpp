#include "platform/desktop/portable/text_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

int TextOutline::Pad(float width) { return width > 0 ? static_cast<int>(std::ceil(width)) + 1 : 0; }

PixelCanvas TextOutline::Of(const PixelCanvas& glyphs, float width) {
  const int pad = Pad(width);
  const int w = glyphs.width(), h = glyphs.height();
  const int ow = w + 2 * pad, oh = h + 2 * pad;
  // The pen: every offset it reaches, with its coverage (a one-pixel soft edge at its rim).
  struct Tap {
    int dx, dy;
    uint32_t weight;  // 0..255
  };
  std::vector<Tap> pen;
  for (int dy = -pad; dy <= pad; ++dy) {
    for (int dx = -pad; dx <= pad; ++dx) {
      const float cover = std::clamp(
          width + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
      if (cover > 0) pen.push_back({dx, dy, static_cast<uint32_t>(std::lround(cover * 255))});
    }
  }
  // Each glyph pixel stamps the pen at its coverage; the outline keeps the largest stamp. A
  // solid pixel between four solid ones need only cover itself once the pen is wide enough that
  // each of them covers its middle fully: any pixel its pen reaches is reached at least as well
  // by the neighbour toward it, or, that neighbour being such a pixel too, by the next one, and
  // so on until a pixel that stamps, or the target itself.
  std::vector<uint8_t> alpha(static_cast<size_t>(ow) * oh, 0);
  const std::vector<uint32_t>& src = glyphs.pixels();
  auto solid = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && (src[static_cast<size_t>(y) * w + x] >> 24) == 255;
  };
  const bool skipInside = width >= 1.5f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t a = src[static_cast<size_t>(y) * w + x] >> 24;
      if (a == 0) continue;
      if (skipInside && a == 255 && solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) &&
          solid(x, y + 1)) {
        alpha[static_cast<size_t>(y + pad) * ow + (x + pad)] = 255;
        continue;
      }
      for (const Tap& t : pen) {
        uint8_t& out = alpha[static_cast<size_t>(y + pad + t.dy) * ow + (x + pad + t.dx)];
        const uint32_t v = (a * t.weight + 127) / 255;
        if (v > out) out = static_cast<uint8_t>(v);
      }
    }
  }
  PixelCanvas outline(ow, oh);
  std::vector<uint32_t>& px = outline.pixels();
  for (size_t i = 0; i < alpha.size(); ++i)
    px[i] = (static_cast<uint32_t>(alpha[i]) << 24) | 0x00FFFFFFu;
  return outline;
}

}  // namespace engine
