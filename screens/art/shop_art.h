#pragma once
#include <optional>
#include <string>

#include "platform/desktop/portable/pixel_canvas.h"

// The shop's art, painted in code with its own colours (the images show it untinted):
//   "ShopStrokeNormal", "ShopStrokeSelect", "ShopStrokeLock"  the tile frames: the card of an
//       owned tile, the selected tile's card with its gold rim, a locked tile's dim card. The
//       selected card has a glow around it, SELECT_GLOW of its smaller side on each side: its
//       sprite is meant to be that much larger, so that its card matches the others
//   "ShopSelectMark", "ShopUnselectMark"  the selection marks: a tick badge, an empty ring
//   "ShopLock", "ShopLockMask"  the padlock of a locked tile and the shade over it
//   "ShopTabOn"                 the face of the selected tab
//   "WallIcon<n>"               a small picture of wall n with rounded corners (painted from
//                               the wall's own picture, which is the game's art)
//   "PaletteIcon:RRGGBB,..."    a palette's colours as layers in small bottles (see
//                               palette_icon_name.h)
class ShopArt {
 public:
  // The selected frame's glow on each side, as a fraction of the sprite's smaller side.
  static constexpr float SELECT_GLOW = 0.03f;

  // Known and Draw take every sprite of the shop but the wall icons.
  static bool Known(const std::string& name);
  // Paints the sprite over the whole canvas; false when the name is none of the shop's.
  static bool Draw(const std::string& name, engine::PixelCanvas& canvas);

  // The wall "Wall<n>" that "WallIcon<n>" pictures, or nothing for other names.
  static std::optional<std::string> WallOfIcon(const std::string& name);
  // Paints the icon over the whole canvas from `wall`, the wall painted at the canvas's size.
  static void PaintWallIcon(const engine::PixelCanvas& wall, engine::PixelCanvas& canvas);
};
