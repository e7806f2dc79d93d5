#pragma once
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/desktop/portable/pixel_canvas.h"

// The game's art, painted in code. Each sprite name the game uses has a painter that fills a
// canvas of any size:
//   "Bottle<k>_Body"   the glass of bottle skin k (rounded bottom, mouth, highlights)
//   "Bottle<k>_Mask"   the cavity silhouette of skin k (the liquid is clipped to it)
//   "Stopper", "Question", "RewardIcon", "PlusIcon", "TutTick", "TutCross"
//   "Wall<n>"          wall background n
//   "Coin", "Hand", "SoundOn", "SoundOff", "HapticOn", "HapticOff", "AchieIconUnlock",
//   "AchieIconLock", "Spinner" (the waiting indicator's ring)
//                      the screens' icons, in white and greys for the image's colour to tint
// and the particles' "Droplet" and "Sparkle". Skins and walls beyond the painted ones repeat
// them in turn.
class SpriteArt {
 public:
  static constexpr int SKIN_COUNT = 10;
  static constexpr int WALL_COUNT = 10;

  // Paints the sprite over the whole canvas; false when the name is none of the game's.
  static bool Draw(const std::string& name, engine::PixelCanvas& canvas);
  // The rounded panel that stands for a UI sprite without art of its own: white and light
  // grey, so that the image's colour tints it.
  static void PaintPanel(engine::PixelCanvas& canvas);
  // Whether the name has art of its own.
  static bool Known(const std::string& name);
  // Skin k of "Bottle<k>_Body" / "Bottle<k>_Mask", or nothing for other names.
  static std::optional<int> SkinOf(const std::string& name);
  // Radius of the cavity's bottom corners of that mask, as a fraction of its width.
  static float MaskBottomRadius(const std::string& maskName);
  // The hue an icon painted for tinting takes when a world sprite shows it: its own colour
  // multiplies this (the coin is gold, as the screens tint it), other sprites keep white.
  static engine::Color WorldHue(const std::string& name);
  // Whether the sprite is a full-picture background (painted at a reduced size and scaled).
  static bool IsBackground(const std::string& name);
  // Paints the part of a background of fullWidth x fullHeight that starts at the offset (a
  // wall larger than the screen is painted only where it shows).
  static void DrawBackgroundPart(const std::string& name, engine::PixelCanvas& part, int fullWidth,
                                 int fullHeight, int offsetX, int offsetY);
  // Paints sample liquid in a bottle body's cavity (for shop tiles showing a bottle).
  static void PaintSampleLiquid(int skin, engine::PixelCanvas& canvas);
};
