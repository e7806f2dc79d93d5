// SurfaceCopier::CopyTurned copies a turned texture with the very pixels SDL's software
// renderer draws for SDL_RenderCopyExF in the blend mode BLEND: any angle but multiples of 90
// degrees, about the middle or another centre, mirrored or not, smooth or nearest, with colour
// and alpha modulation, partly off the picture and under a clip; and it leaves to SDL the
// copies SDL scales before turning.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/desktop/offscreen_picture.h"
#include "platform/desktop/surface_copier.h"

namespace {

using Picture = engine::OffscreenPicture;

constexpr int kW = 73, kH = 59;

// A streaming texture as the renderer's texture cache makes them.
SDL_Texture* RandomTexture(SDL_Renderer* renderer, int w, int h, std::mt19937& rng,
                           SDL_ScaleMode scale) {
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  std::uniform_int_distribution<uint32_t> any;
  std::uniform_int_distribution<int> pick(0, 3);
  for (uint32_t& p : px) {
    p = any(rng);
    if (pick(rng) == 0) p &= 0x00FFFFFF;  // clear
    if (pick(rng) == 0) p |= 0xFF000000;  // opaque
  }
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, scale);
  return t;
}

TEST(SurfaceTurnTest, TurnsWithTheSamePixelsAsSdl) {
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> size(1, 40), pick(0, 3), byte(0, 255);
  std::uniform_real_distribution<float> place(-25, kW), angle(-400, 400);
  std::uniform_int_distribution<uint32_t> any;
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE(round);
    Picture sdl(kW, kH), ours(kW, kH);
    engine::SurfaceCopier copier(ours.renderer, ours.surface);
    for (int i = 0; i < kW * kH; ++i) sdl.pixels()[i] = ours.pixels()[i] = any(rng);
    if (pick(rng) == 0) {
      const SDL_Rect clip{pick(rng) * 9, pick(rng) * 7, 25 + pick(rng) * 8, 20 + pick(rng) * 6};
      SDL_RenderSetClipRect(sdl.renderer, &clip);
      SDL_RenderSetClipRect(ours.renderer, &clip);
    }
    const int w = size(rng), h = size(rng);
    const SDL_ScaleMode scale = pick(rng) == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    const uint32_t seed = any(rng);
    std::mt19937 a(seed), b(seed);
    SDL_Texture* ts = RandomTexture(sdl.renderer, w, h, a, scale);
    SDL_Texture* to = RandomTexture(ours.renderer, w, h, b, scale);
    if (pick(rng) != 0) {
      const Uint8 r = static_cast<Uint8>(byte(rng)), g = static_cast<Uint8>(byte(rng)),
                  bl = static_cast<Uint8>(byte(rng)), al = static_cast<Uint8>(byte(rng));
      for (SDL_Texture* t : {ts, to}) {
        SDL_SetTextureColorMod(t, r, g, bl);
        SDL_SetTextureAlphaMod(t, al);
      }
    }
    // Whole pixels and a fraction under a half keep the texture's size.
    const float fx = pick(rng) == 0 ? 0.0f : 0.4f * pick(rng) / 3;
    const SDL_FRect dst{place(rng), place(rng), w + fx, h + fx};
    double degrees = angle(rng);
    if (pick(rng) == 0) degrees = static_cast<int>(degrees);
    const auto flip = static_cast<SDL_RendererFlip>(pick(rng));
    const SDL_FPoint centre{w * 0.3f, h * 0.8f};
    const SDL_FPoint* about = pick(rng) == 0 ? &centre : nullptr;
    if (static_cast<int>(degrees / 90) == degrees / 90) continue;
    SDL_RenderCopyExF(sdl.renderer, ts, nullptr, &dst, degrees, about, flip);
    SDL_RenderFlush(sdl.renderer);
    ASSERT_TRUE(copier.CopyTurned(to, dst, degrees, about, flip));
    for (int i = 0; i < kW * kH; ++i) {
      ASSERT_EQ(ours.pixels()[i], sdl.pixels()[i]) << "at " << i % kW << "," << i / kW;
    }
    SDL_DestroyTexture(ts);
    SDL_DestroyTexture(to);
  }
}

TEST(SurfaceTurnTest, LeavesToSdlWhatSdlScalesOrTurnsItsOwnWay) {
  Picture p(16, 16);
  engine::SurfaceCopier copier(p.renderer, p.surface);
  std::mt19937 rng(1);
  SDL_Texture* t = RandomTexture(p.renderer, 8, 8, rng, SDL_ScaleModeLinear);
  EXPECT_FALSE(copier.CopyTurned(t, {0, 0, 9.2f, 8}, 30, nullptr, SDL_FLIP_NONE));  // scaled
  EXPECT_FALSE(copier.CopyTurned(t, {0, 0, 8, 8}, 90, nullptr, SDL_FLIP_NONE));
  EXPECT_FALSE(copier.CopyTurned(t, {0, 0, 8, 8}, 360, nullptr, SDL_FLIP_NONE));  // unturned
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  EXPECT_FALSE(copier.CopyTurned(t, {0, 0, 8, 8}, 30, nullptr, SDL_FLIP_NONE));
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  EXPECT_TRUE(copier.CopyTurned(t, {0, 0, 8, 8}, 30, nullptr, SDL_FLIP_NONE));
  SDL_DestroyTexture(t);
}

}  // namespace
