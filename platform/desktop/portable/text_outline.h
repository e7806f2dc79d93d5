#pragma once
#include "platform/desktop/portable/pixel_canvas.h"

namespace engine {

// The outline of a label's glyphs: the glyphs' coverage grown by a round pen of the given width
// in pixels, with an anti-aliased edge, painted white on transparent so that the renderer tints
// it. It is drawn under the glyphs themselves.
class TextOutline {
 public:
  // The room on each side of the glyphs' picture that an outline of this width needs.
  static int Pad(float width);
  // The outline of glyphs (white, or any colour: only their alpha counts), in a picture larger
  // by Pad(width) on each side, so that the glyphs' pixel (x, y) lies at (x + Pad, y + Pad).
  static PixelCanvas Of(const PixelCanvas& glyphs, float width);
};

}  // namespace engine
