// The canvas's scaling gives the same pixels whichever way it works them out: the whole-quarter
// weights of a picture doubled in size in integers, any other weights in float; and a part of
// the scaled picture worked out alone has the pixels of the whole one there.
#include "platform/desktop/portable/pixel_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::PixelCanvas;

// Bilinear scaling written out pixel by pixel: the rule Resized keeps to.
PixelCanvas Reference(const PixelCanvas& in, int width, int height) {
  PixelCanvas out(width, height);
  const int iw = in.width(), ih = in.height();
  const float sx = static_cast<float>(iw) / width, sy = static_cast<float>(ih) / height;
  for (int y = 0; y < height; ++y) {
    float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(ih - 1));
    int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, ih - 1);
    float ty = fy - y0;
    for (int x = 0; x < width; ++x) {
      float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(iw - 1));
      int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, iw - 1);
      float tx = fx - x0;
      uint32_t a = in.At(x0, y0), b = in.At(x1, y0), c = in.At(x0, y1), d = in.At(x1, y1);
      uint32_t v = 0;
      for (int sh = 0; sh < 32; sh += 8) {
        float top = ((a >> sh) & 255) * (1 - tx) + ((b >> sh) & 255) * tx;
        float bot = ((c >> sh) & 255) * (1 - tx) + ((d >> sh) & 255) * tx;
        v |= static_cast<uint32_t>(top * (1 - ty) + bot * ty + 0.5f) << sh;
      }
      out.pixels()[static_cast<size_t>(y) * width + x] = v;
    }
  }
  return out;
}

TEST(PixelCanvasTest, ScalingMatchesTheBilinearRuleExactly) {
  std::mt19937 random(7);
  const struct {
    int inW, inH, outW, outH;
  } cases[] = {
      {540, 960, 1080, 1920},  // a wall painted at half size
      {540, 960, 1081, 1921},  // an odd size
      {7, 5, 14, 10},         {7, 5, 15, 11}, {64, 64, 33, 31}, {1, 1, 3, 2}, {3, 9, 3, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.inW) + "x" + std::to_string(c.inH) + " to " +
                 std::to_string(c.outW) + "x" + std::to_string(c.outH));
    PixelCanvas in(c.inW, c.inH);
    for (uint32_t& p : in.pixels()) p = random();
    const PixelCanvas got = in.Resized(c.outW, c.outH), want = Reference(in, c.outW, c.outH);
    ASSERT_EQ(got.width(), c.outW);
    ASSERT_EQ(got.height(), c.outH);
    EXPECT_TRUE(got.pixels() == want.pixels());
    // Parts, the picture's edges among them, over a picture holding something else.
    std::uniform_int_distribution<int> x(0, c.outW), y(0, c.outH);
    for (int k = 0; k < 6; ++k) {
      PixelCanvas parts(c.outW, c.outH);
      std::vector<uint32_t>& px = parts.pixels();
      for (uint32_t& p : px) p = 0x12345678;
      int x0 = x(random), x1 = x(random), y0 = y(random), y1 = y(random);
      if (k == 0) x0 = 0, y0 = 0, x1 = c.outW, y1 = 1;
      if (x0 > x1) std::swap(x0, x1);
      if (y0 > y1) std::swap(y0, y1);
      engine::ScaleBilinearPart(in.pixels().data(), c.inW, c.inH, static_cast<size_t>(c.inW),
                                px.data(), c.outW, c.outH, static_cast<size_t>(c.outW),
                                {x0, y0, x1, y1});
      for (int j = 0; j < c.outH; ++j) {
        for (int i = 0; i < c.outW; ++i) {
          const bool inside = i >= x0 && i < x1 && j >= y0 && j < y1;
          ASSERT_EQ(parts.At(i, j), inside ? want.At(i, j) : 0x12345678u) << i << "," << j;
        }
      }
    }
  }
}

// A part of the scaled picture, written into a larger one (a wall scaled into the part of the
// window's picture being drawn): its pixels are those of the whole, and no pixel around it
// changes.
TEST(PixelCanvasTest, ScalingAPartWritesThePixelsOfTheWholeThereOnly) {
  std::mt19937 random(11);
  PixelCanvas in(540, 960);
  for (uint32_t& p : in.pixels()) p = random();
  PixelCanvas odd(7, 5);
  for (uint32_t& p : odd.pixels()) p = random();
  const struct {
    const char* name;
    const PixelCanvas& in;
    int outW, outH, x0, y0, x1, y1;
  } cases[] = {
      {"the whole", in, 1080, 1920, 0, 0, 1080, 1920},
      {"a band across", in, 1080, 1920, 0, 700, 1080, 1013},
      {"a box at odd places", in, 1080, 1920, 333, 91, 610, 1500},
      {"the last column and row", in, 1080, 1920, 1079, 1919, 1080, 1920},
      {"reaching past the edges: held to the picture", in, 1080, 1920, -20, -5, 50, 2000},
      {"nothing", in, 1080, 1920, 500, 500, 500, 900},
      {"float weights", odd, 15, 11, 3, 2, 11, 9},
  };
  constexpr uint32_t kAround = 0x12345678;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PixelCanvas whole = c.in.Resized(c.outW, c.outH);
    // The scaled picture sits at (2, 3) in a larger one.
    const int pitch = c.outW + 5;
    std::vector<uint32_t> out(static_cast<size_t>(pitch) * (c.outH + 6), kAround);
    uint32_t* origin = out.data() + 3 * pitch + 2;
    engine::ScaleBilinearPart(c.in.pixels().data(), c.in.width(), c.in.height(),
                              static_cast<size_t>(c.in.width()), origin, c.outW, c.outH,
                              static_cast<size_t>(pitch), {c.x0, c.y0, c.x1, c.y1});
    int wrong = 0;
    for (int y = -3; y < c.outH + 3; ++y) {
      for (int x = -2; x < c.outW + 3; ++x) {
        const bool inside = x >= std::max(c.x0, 0) && x < std::min(c.x1, c.outW) &&
                            y >= std::max(c.y0, 0) && y < std::min(c.y1, c.outH);
        const uint32_t want = inside ? whole.At(x, y) : kAround;
        wrong += origin[static_cast<ptrdiff_t>(y) * pitch + x] != want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
