// The blends of an unscaled copy, four pixels at a time, give what their rules give pixel by
// pixel (written out here with plain integer division), for every kind of modulation and any
// width (the pixels left after the groups of four included).
#include "platform/desktop/portable/software_blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using engine::SoftwareBlend;

// A pixel's channels, alpha first.
struct Channels {
  uint32_t a, r, g, b;
};
Channels Split(uint32_t p) { return {p >> 24, (p >> 16) & 255, (p >> 8) & 255, p & 255}; }
uint32_t Join(Channels c) { return (c.a << 24) | (c.r << 16) | (c.g << 8) | c.b; }

uint32_t Rule(uint32_t source, uint32_t dest, SoftwareBlend::Modulation mod) {
  const Channels s = Split(source), d = Split(dest);
  if (!mod.any()) {
    if (s.a == 0) return dest;
    if (s.a == 255) return source;
    auto mix = [&](uint32_t sc, uint32_t dc, uint32_t m) {
      return std::min(((sc * m) >> 8) + ((dc * (255 - s.a)) >> 8), 255u);
    };
    return Join({mix(s.a, d.a, 255), mix(s.r, d.r, s.a), mix(s.g, d.g, s.a), mix(s.b, d.b, s.a)});
  }
  const uint32_t a = s.a * mod.a / 255;
  auto over = [&](uint32_t sc, uint32_t dc, uint32_t m) {
    return sc * m / 255 * a / 255 + (255 - a) * dc / 255;
  };
  return Join({a + (255 - a) * d.a / 255, over(s.r, d.r, mod.r), over(s.g, d.g, mod.g),
               over(s.b, d.b, mod.b)});
}

TEST(SoftwareBlendTest, EveryPixelFollowsTheBlendsRule) {
  std::mt19937 random(99);
  const SoftwareBlend::Modulation mods[] = {
      {}, {200, 100, 30, 255}, {255, 255, 255, 90}, {17, 240, 128, 200}, {0, 0, 0, 0}};
  for (const auto& mod : mods) {
    for (int width : {1, 3, 4, 7, 64, 131}) {
      SCOPED_TRACE("mod " + std::to_string(mod.r) + "," + std::to_string(mod.a) + " width " +
                   std::to_string(width));
      const int height = 9;
      const size_t srcPitch = static_cast<size_t>(width) + 3,
                   dstPitch = static_cast<size_t>(width) + 5;
      std::vector<uint32_t> src(srcPitch * height), dst(dstPitch * height);
      for (uint32_t& p : src) {
        p = random();
        // Every alpha the plain blend treats apart: none, full, and between.
        switch (random() % 4) {
          case 0:
            p &= 0x00FFFFFF;
            break;
          case 1:
            p |= 0xFF000000;
            break;
          default:
            break;
        }
      }
      for (uint32_t& p : dst) p = random();
      std::vector<uint32_t> want = dst;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          uint32_t& d = want[static_cast<size_t>(y) * dstPitch + static_cast<size_t>(x)];
          d = Rule(src[static_cast<size_t>(y) * srcPitch + static_cast<size_t>(x)], d, mod);
        }
      }
      SoftwareBlend::Copy(src.data(), srcPitch, dst.data(), dstPitch, width, height, mod);
      EXPECT_TRUE(dst == want) << "the pixels beyond the width stay as they were too";
    }
  }
}

}  // namespace
