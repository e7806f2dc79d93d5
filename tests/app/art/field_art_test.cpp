// The form fields' sprites reach the renderer through the game's sprites and look as their
// names say: a light entry box with a darker rim, a red wrong mark and a green ok mark, each
// with a white glyph at its centre.
#include "deposit/art/field_art.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/art/game_sprites.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba At(const engine::PixelCanvas& c, int x, int y) {
  const std::uint32_t p = c.At(x, y);
  return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
          static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
}

engine::PixelCanvas Painted(const char* name, int w, int h) {
  GameSprites sprites;
  EXPECT_TRUE(sprites.Has(name)) << name;
  engine::PixelCanvas canvas(w, h);
  sprites.PaintSprite(name, canvas, true);
  return canvas;
}

TEST(FieldArt, TheGameKnowsTheFieldSpritesAndTheyShowTheirColours) {
  const engine::PixelCanvas box = Painted("InputBox", 900, 124);
  const Rgba face = At(box, 450, 80), rim = At(box, 450, 1), corner = At(box, 0, 0);
  EXPECT_GT(face.r + face.g + face.b, 3 * 220);  // a light face
  EXPECT_LT(rim.r + rim.g + rim.b, face.r + face.g + face.b - 150);
  EXPECT_EQ(corner.a, 0);  // rounded corners

  const struct {
    const char* name;
    bool red;
  } marks[] = {{"InputWrongMark", true}, {"InputOkMark", false}};
  for (const auto& m : marks) {
    SCOPED_TRACE(m.name);
    const engine::PixelCanvas mark = Painted(m.name, 64, 64);
    const Rgba centre = At(mark, 32, 32), ring = At(mark, 32, 10);  // glyph, then the face
    EXPECT_GT(centre.r + centre.g + centre.b, 3 * 230);
    EXPECT_EQ(ring.a, 255);
    if (m.red) {
      EXPECT_GT(ring.r, ring.g + 80);
    } else {
      EXPECT_GT(ring.g, ring.r + 80);
    }
    EXPECT_EQ(At(mark, 0, 0).a, 0);  // round
  }
  EXPECT_FALSE(FieldArt::Known("Button"));
}

}  // namespace
