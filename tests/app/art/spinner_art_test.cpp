// The waiting indicator of the shipped kit configuration turns a ring the game paints: clear in
// its middle and outside, lit most at its head and fading back round it, so that its turn shows,
// in white for the image's colour to tint; it sits on a panel the game has a sprite for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/art/game_sprites.h"

namespace {

int AlphaAt(const engine::PixelCanvas& c, int x, int y) {
  return static_cast<int>(c.At(x, y) >> 24);
}

TEST(SpinnerArtTest, TheWaitingIndicatorTurnsAPaintedRing) {
  std::ifstream in(BOTTLES_ASSET_DIR "/config/netkit.json");
  const nlohmann::json cell = nlohmann::json::parse(in, nullptr, false)["WaittingUI"];
  const std::string spinner = cell.value("spinnerSprite", ""),
                    panel = cell.value("panelSprite", "");
  const GameSprites sprites;
  ASSERT_TRUE(sprites.Has(spinner)) << "spinner sprite \"" << spinner << "\"";
  EXPECT_FALSE(panel.empty());  // a sprite without art of its own is the game's rounded panel

  const int size = 96;
  engine::PixelCanvas ring(size, size);
  sprites.PaintSprite(spinner, ring, true);
  const float c = size / 2.0f;
  EXPECT_EQ(AlphaAt(ring, size / 2, size / 2), 0) << "middle";
  EXPECT_EQ(AlphaAt(ring, 1, 1), 0) << "corner";
  // Round the ring, through the middle of its band (found as the most covered radius).
  int most = 0, least = 255, lit = 0;
  const int steps = 72;
  for (int i = 0; i < steps; ++i) {
    const float a = 2 * 3.14159265f * i / steps;
    int best = 0;
    for (float r = c * 0.5f; r < c; r += 0.5f) {
      const int x = static_cast<int>(c + r * std::cos(a)),
                y = static_cast<int>(c + r * std::sin(a));
      const uint32_t p = ring.At(x, y);
      if (p >> 24) {
        EXPECT_EQ(p & 0x00FFFFFFu, 0x00FFFFFFu) << "white at " << x << "," << y;
      }
      best = std::max(best, AlphaAt(ring, x, y));
    }
    most = std::max(most, best);
    least = std::min(least, best);
    lit += best > 128;
  }
  EXPECT_GE(most, 250);           // the head
  EXPECT_GT(least, 20);           // the track goes all round
  EXPECT_LT(least, 80);           // the tail fades into it
  EXPECT_GT(lit, steps / 8);      // an arc, not a dot
  EXPECT_LT(lit, steps * 3 / 4);  // not a full ring
}

}  // namespace
