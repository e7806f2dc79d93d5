#pragma once
#include <string>
#include <string_view>

#include "platform/desktop/portable/pixel_canvas.h"

namespace engine {

// The built-in fallback font when no TrueType font can be found: 5x7 glyphs of the printable
// ASCII range (lower case drawn as upper case, anything else as a small box), scaled to the
// asked size. Painted white on transparent so that the renderer can tint it.
class BitmapFont {
 public:
  // Lays the text out in lines no wider than wrapWidth pixels (0 = no wrapping), each line
  // placed by column (0 left, 0.5 centre, 1 right).
  static PixelCanvas Render(std::string_view utf8, float pixelSize, float wrapWidth, float column,
                            bool bold);
  // Width in pixels of one line of text at that size.
  static float LineWidth(std::string_view utf8, float pixelSize, bool bold);
  static float LineHeight(float pixelSize);
};

}  // namespace engine
