// SurfaceCopier::Fill draws untextured geometry with the very pixels SDL's software renderer
// draws for SDL_RenderGeometry in the blend mode BLEND: triangles of one colour and of
// blended colours, both windings, corners off whole pixels and off the picture, unturned
// rectangles of one colour (which SDL fills as rectangles), fans of several triangles, see-
// through colours over a see-through picture, and a clip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/desktop/offscreen_picture.h"
#include "platform/desktop/surface_copier.h"

namespace {

using Picture = engine::OffscreenPicture;

constexpr int kW = 61, kH = 47;

struct Shape {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

// A random fan, a random unturned rectangle (two triangles in either order) or a random set
// of triangles.
Shape RandomShape(std::mt19937& rng) {
  std::uniform_real_distribution<float> coord(-12, kW + 12);
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 5);
  auto colour = [&] {
    const int a = pick(rng) == 0 ? 255 : (pick(rng) == 0 ? 0 : byte(rng));
    return SDL_Color{static_cast<Uint8>(byte(rng)), static_cast<Uint8>(byte(rng)),
                     static_cast<Uint8>(byte(rng)), static_cast<Uint8>(a)};
  };
  auto snap = [&](float v) {
    switch (pick(rng)) {
      case 0:
        return std::floor(v);
      case 1:
        return std::floor(v) + 0.5f;
      default:
        return v;
    }
  };
  Shape s;
  const int kind = pick(rng) % 3;
  const SDL_Color one = colour();
  const bool uniform = pick(rng) < 3;
  auto vertex = [&](float x, float y) {
    s.vertices.push_back({{x, y}, uniform ? one : colour(), {0, 0}});
  };
  if (kind == 0) {
    const int n = 3 + pick(rng);
    for (int i = 0; i < n; ++i) vertex(snap(coord(rng)), snap(coord(rng)));
    for (int i = 1; i + 1 < n; ++i) s.indices.insert(s.indices.end(), {0, i, i + 1});
  } else if (kind == 1) {
    float x0 = snap(coord(rng)), y0 = snap(coord(rng)), x1 = snap(coord(rng)),
          y1 = snap(coord(rng));
    vertex(x0, y0), vertex(x1, y0), vertex(x1, y1), vertex(x0, y1);
    if (pick(rng) % 2) {
      s.indices = {0, 1, 2, 0, 2, 3};
    } else {
      s.indices = {1, 2, 3, 1, 3, 0};
    }
  } else {
    const int n = 3 * (1 + pick(rng) % 3);
    for (int i = 0; i < n; ++i) {
      vertex(snap(coord(rng)), snap(coord(rng)));
      s.indices.push_back(i);
    }
  }
  return s;
}

TEST(SurfaceFillTest, DrawsTheSamePixelsAsSdl) {
  std::mt19937 rng(2027);
  std::uniform_int_distribution<uint32_t> any;
  std::uniform_int_distribution<int> pick(0, 3);
  for (int round = 0; round < 3000; ++round) {
    Picture sdl(kW, kH), ours(kW, kH);
    engine::SurfaceCopier copier(ours.renderer, ours.surface);
    const bool opaque = pick(rng) == 0;
    for (int i = 0; i < kW * kH; ++i) {
      uint32_t p = any(rng);
      if (opaque) p |= 0xFF000000u;
      sdl.pixels()[i] = ours.pixels()[i] = p;
    }
    if (pick(rng) == 0) {
      const SDL_Rect clip{pick(rng) * 7, pick(rng) * 5, 20 + pick(rng) * 9, 15 + pick(rng) * 7};
      SDL_RenderSetClipRect(sdl.renderer, &clip);
      SDL_RenderSetClipRect(ours.renderer, &clip);
    }
    for (Picture* p : {&sdl, &ours}) SDL_SetRenderDrawBlendMode(p->renderer, SDL_BLENDMODE_BLEND);
    const int shapes = 1 + pick(rng);
    for (int k = 0; k < shapes; ++k) {
      const Shape s = RandomShape(rng);
      const int n = static_cast<int>(s.vertices.size()), m = static_cast<int>(s.indices.size());
      SDL_RenderGeometry(sdl.renderer, nullptr, s.vertices.data(), n, s.indices.data(), m);
      ASSERT_TRUE(copier.Fill(s.vertices.data(), n, s.indices.data(), m));
    }
    SDL_RenderFlush(sdl.renderer);
    SDL_RenderFlush(ours.renderer);
    for (int i = 0; i < kW * kH; ++i) {
      ASSERT_EQ(ours.pixels()[i], sdl.pixels()[i])
          << "round " << round << " at " << i % kW << "," << i / kW;
    }
  }
}

TEST(SurfaceFillTest, LeavesToSdlWhatItDoesNotDraw) {
  Picture p(8, 8);
  engine::SurfaceCopier copier(p.renderer, p.surface);
  std::vector<SDL_Vertex> v{{{0, 0}, {255, 0, 0, 255}, {0, 0}},
                            {{8, 0}, {255, 0, 0, 255}, {0, 0}},
                            {{0, 8}, {255, 0, 0, 255}, {0, 0}}};
  const int idx[3] = {0, 1, 2};
  SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_NONE);
  EXPECT_FALSE(copier.Fill(v.data(), 3, idx, 3));  // another blend mode
  SDL_SetRenderDrawBlendMode(p.renderer, SDL_BLENDMODE_BLEND);
  v[1].position.x = 1e7f;
  EXPECT_FALSE(copier.Fill(v.data(), 3, idx, 3));  // out of range
  v[1].position.x = NAN;
  EXPECT_FALSE(copier.Fill(v.data(), 3, idx, 3));
  v[1].position.x = 8;
  const int bad[3] = {0, 1, 3};
  EXPECT_FALSE(copier.Fill(v.data(), 3, bad, 3));  // an index past the corners
  EXPECT_TRUE(copier.Fill(v.data(), 3, idx, 3));
}

}  // namespace
