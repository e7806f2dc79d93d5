// The desktop renderer fills triangles whose corners are all opaque without blending (SDL's
// software renderer then writes them straight into the picture, with no temporary picture of
// each): what it relies on is that SDL writes the very pixels a blended fill writes, over any
// picture, whole or clipped, at whole or fractional corners, in one colour or shaded.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

TEST(OpaqueFill, UnblendedGivesTheBlendedPixels) {
  constexpr int kW = 160, kH = 120;
  std::mt19937 random(23);
  std::uniform_real_distribution<float> coordinate(-30, kW + 30);
  // (rounds of 0..2: a corner that is not opaque, where the two must differ, so that the
  // comparison is known to see the blend mode.)
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    SDL_Surface* pictures[2];
    SDL_Renderer* renderers[2];
    for (int k = 0; k < 2; ++k) {
      pictures[k] = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      ASSERT_NE(pictures[k], nullptr);
      renderers[k] = SDL_CreateSoftwareRenderer(pictures[k]);
      ASSERT_NE(renderers[k], nullptr);
    }
    // Over a picture of any pixels, opaque or not.
    auto* under = static_cast<uint32_t*>(pictures[0]->pixels);
    for (int i = 0; i < kW * kH; ++i) under[i] = random() | (round % 2 ? 0xFF000000u : 0);
    std::memcpy(pictures[1]->pixels, under, sizeof(uint32_t) * kW * kH);
    // A fan of triangles, as a polygon is drawn.
    const int corners = 3 + static_cast<int>(random() % 10);  // 3..12
    std::vector<SDL_Vertex> vertices;
    SDL_Color color{static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                    static_cast<Uint8>(random()), 255};
    for (int i = 0; i < corners; ++i) {
      if (round % 3 == 0)
        color = {static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                 static_cast<Uint8>(random()), 255};
      float x = coordinate(random), y = coordinate(random);
      if (round % 4 == 1) x = std::floor(x), y = std::floor(y);
      vertices.push_back({{x, y}, color, {0, 0}});
    }
    if (round < 3) {
      vertices.resize(3);
      vertices[0].position = {5, 5};
      vertices[1].position = {kW - 5.0f, 10};
      vertices[2].position = {20, kH - 5.0f};
      vertices[0].color.a = 128;
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
      indices.insert(indices.end(), {0, i, i + 1});
    const SDL_Rect clip{17, 9, 90, 70};
    for (int k = 0; k < 2; ++k) {
      if (round % 5 == 2) SDL_RenderSetClipRect(renderers[k], &clip);
      SDL_SetRenderDrawBlendMode(renderers[k], k == 0 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_RenderGeometry(renderers[k], nullptr, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
      SDL_RenderFlush(renderers[k]);
    }
    const bool same =
        std::memcmp(pictures[0]->pixels, pictures[1]->pixels, sizeof(uint32_t) * kW * kH) == 0;
    EXPECT_EQ(same, round >= 3);
    for (int k = 0; k < 2; ++k) {
      SDL_DestroyRenderer(renderers[k]);
      SDL_FreeSurface(pictures[k]);
    }
  }
}

}  // namespace
