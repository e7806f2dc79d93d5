// The walls painted for the screen are kept between runs under the art's version: this test
// holds a checksum of every wall as it is painted today (whole, and a part of a larger one),
// so that a change to how walls are painted cannot go out under the same version, where the
// players' kept pictures would still show the old walls.
#include "app/art/game_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/art/game_sprites.h"
#include "app/art/sprite_art.h"

namespace {

uint64_t Fnv(const engine::PixelCanvas& c, uint64_t h) {
  for (uint32_t p : c.pixels()) {
    for (int k = 0; k < 4; ++k) h = (h ^ ((p >> (8 * k)) & 255)) * 0x100000001B3ull;
  }
  return h;
}

TEST(GameArtTest, TheWallsArePaintedAsUnderThisArtVersion) {
  // Raising kGameArtVersion goes with recording the checksums printed below.
  constexpr uint64_t kRecorded[SpriteArt::WALL_COUNT] = {
      17910697708196172932ull, 17009697823048538845ull, 7807475086712416668ull,
      7088837695829025955ull,  6965800285700750978ull,  15870764707031537643ull,
      17359965456772121319ull, 1118413541048747259ull,  18054635291751999079ull,
      16309264874752705418ull};
  EXPECT_EQ(MakeGameArt().version, std::string(kGameArtVersion));
  const GameSprites sprites;
  for (int i = 0; i < SpriteArt::WALL_COUNT; ++i) {
    const std::string name = "Wall" + std::to_string(i);
    ASSERT_TRUE(sprites.IsBackground(name));
    engine::PixelCanvas whole(90, 160), part(54, 96);
    sprites.PaintBackgroundPart(name, whole, 90, 160, 0, 0);
    sprites.PaintBackgroundPart(name, part, 160, 288, 37, 70);
    const uint64_t sum = Fnv(part, Fnv(whole, 0xCBF29CE484222325ull));
    EXPECT_EQ(sum, kRecorded[i]) << name << " is painted differently than under art version "
                                 << kGameArtVersion << " (its checksum now: " << sum
                                 << "ull): raise kGameArtVersion and record the new checksums";
  }
}

}  // namespace
