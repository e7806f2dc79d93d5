/*
 * Supplies the defaults of a provider without art: no name is known, so SceneRenderer paints the
 * placeholder and does not reach the empty painters.
 */
#include "platform/desktop/portable/sprite_provider.h"

namespace engine {

bool SpriteProvider::Has(const std::string&) const { return false; }

void SpriteProvider::PaintSprite(const std::string&, PixelCanvas&, bool) const {}

bool SpriteProvider::HasUiVariant(const std::string&) const { return false; }

void SpriteProvider::PaintPlaceholder(PixelCanvas& canvas) const {
  canvas.Clear(engine::Paint(1, 1, 1, 1));
}

bool SpriteProvider::IsBackground(const std::string&) const { return false; }

void SpriteProvider::PaintBackgroundPart(const std::string&, PixelCanvas&, int, int, int,
                                         int) const {}

// White is the neutral factor, so the sprite's own colour passes through the multiplication
// unchanged.
Color SpriteProvider::WorldTint(const std::string&) const { return Color::White(); }

}  // namespace engine
