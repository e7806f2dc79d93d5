#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/desktop/portable/pixel_canvas.h"

namespace engine {

// The application's sprites for the desktop renderer: which names have art, how each is
// painted at a given size, and how a few kinds are treated. The renderer paints a sprite once
// per size on screen and caches it; the painter must depend on nothing but the name, the
// canvas's size and `ui`. This base knows no sprite: every name is drawn as its placeholder.
class SpriteProvider {
 public:
  virtual ~SpriteProvider() = default;

  // Whether the name has art of its own. The others are painted with PaintPlaceholder (the
  // renderer logs each such name once, at debug level).
  virtual bool Has(const std::string& name) const;
  // Paints the sprite over the whole canvas. `ui` tells that a UI image shows it; only names
  // with HasUiVariant may look different then.
  virtual void PaintSprite(const std::string& name, PixelCanvas& canvas, bool ui) const;
  // Whether the sprite looks different as a UI image than in the world (the two are painted
  // and cached apart).
  virtual bool HasUiVariant(const std::string& name) const;
  // What stands for a sprite without art: here plain white, for the sprite's colour to tint.
  virtual void PaintPlaceholder(PixelCanvas& canvas) const;

  // Whether the sprite is a full-picture background. A background is soft: it is painted at
  // half resolution and scaled up; it covers what is behind it when its colour is opaque; and,
  // drawn unturned in the world, only its part on screen is painted (PaintBackgroundPart).
  virtual bool IsBackground(const std::string& name) const;
  // Paints the part of a background of fullWidth x fullHeight pixels that starts at the
  // offset, over the whole of `part`.
  virtual void PaintBackgroundPart(const std::string& name, PixelCanvas& part, int fullWidth,
                                   int fullHeight, int offsetX, int offsetY) const;

  // The colour that a world sprite's own colour is multiplied with (art painted white for UI
  // images to tint may have a hue of its own in the world). White here.
  virtual Color WorldTint(const std::string& name) const;
};

}  // namespace engine
