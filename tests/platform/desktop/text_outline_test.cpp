// The outline of a label's glyphs: a round pen of the given width around every covered pixel,
// with a soft rim, placed in a picture larger by the pad on each side.
#include "platform/desktop/portable/text_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using engine::PixelCanvas;
using engine::TextOutline;

uint32_t AlphaAt(const PixelCanvas& c, int x, int y) { return c.At(x, y) >> 24; }

void SetAlpha(PixelCanvas& c, int x, int y, uint32_t a) {
  c.pixels()[static_cast<size_t>(y) * c.width() + x] = (a << 24) | 0x00FFFFFFu;
}

// The outline by its definition, pixel by pixel: the largest glyph coverage within the pen's
// reach, weighed by the pen's coverage at that distance.
uint32_t Expected(const PixelCanvas& glyphs, float width, int ox, int oy) {
  const int pad = TextOutline::Pad(width);
  uint32_t best = 0;
  for (int y = 0; y < glyphs.height(); ++y) {
    for (int x = 0; x < glyphs.width(); ++x) {
      const float d =
          std::hypot(static_cast<float>(ox - pad - x), static_cast<float>(oy - pad - y));
      const float pen = std::clamp(width + 0.5f - d, 0.0f, 1.0f);
      const uint32_t w = static_cast<uint32_t>(std::lround(pen * 255));
      best = std::max(best, (AlphaAt(glyphs, x, y) * w + 127) / 255);
    }
  }
  return best;
}

TEST(TextOutlineTest, EveryPixelIsTheWidestCoverageWithinThePensReach) {
  std::mt19937 random(7);
  for (float width : {0.75f, 1.0f, 1.5f, 2.25f, 5.0f}) {
    SCOPED_TRACE("width " + std::to_string(width));
    // Solid blocks (whose inside the outline need not visit) with soft edges and lone pixels.
    PixelCanvas glyphs(23, 17);
    for (int y = 3; y < 13; ++y) {
      for (int x = 4; x < 11; ++x) SetAlpha(glyphs, x, y, 255);
    }
    for (int k = 0; k < 40; ++k) {
      SetAlpha(glyphs, static_cast<int>(random() % 23), static_cast<int>(random() % 17),
               random() % 2 ? 255 : random() % 256);
    }
    const PixelCanvas outline = TextOutline::Of(glyphs, width);
    const int pad = TextOutline::Pad(width);
    ASSERT_EQ(outline.width(), glyphs.width() + 2 * pad);
    ASSERT_EQ(outline.height(), glyphs.height() + 2 * pad);
    int wrong = 0;
    for (int y = 0; y < outline.height(); ++y) {
      for (int x = 0; x < outline.width(); ++x) {
        // White, so that the renderer's colour gives it its hue.
        ASSERT_EQ(outline.At(x, y) & 0x00FFFFFFu, 0x00FFFFFFu);
        if (AlphaAt(outline, x, y) != Expected(glyphs, width, x, y)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(TextOutlineTest, ADotGrowsIntoARoundSpotOfTheWidth) {
  PixelCanvas dot(1, 1);
  SetAlpha(dot, 0, 0, 255);
  const float width = 4;
  const PixelCanvas spot = TextOutline::Of(dot, width);
  const int c = TextOutline::Pad(width);  // the dot's place in the outline
  EXPECT_EQ(AlphaAt(spot, c, c), 255u);
  EXPECT_EQ(AlphaAt(spot, c + 3, c), 255u);      // well inside
  EXPECT_EQ(AlphaAt(spot, c, c - 4), 128u);      // on the rim: half covered
  EXPECT_EQ(AlphaAt(spot, c + 5, c), 0u);        // beyond it
  EXPECT_EQ(AlphaAt(spot, c + 4, c + 3), 0u);    // round, not square: 5 from the dot
  EXPECT_EQ(AlphaAt(spot, c + 3, c + 3), 66u);   // 4.24 from it: a quarter covered
  EXPECT_EQ(AlphaAt(spot, c + 2, c + 2), 255u);  // 2.8 from it
  EXPECT_EQ(TextOutline::Pad(0), 0);
}

}  // namespace
