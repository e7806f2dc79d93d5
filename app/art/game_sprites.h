#pragma once
#include <string>

#include "platform/desktop/portable/sprite_provider.h"

// The game's sprites for the desktop renderer: the art that SpriteArt, ShopArt and FieldArt
// paint in code. The walls are the backgrounds; the coin keeps its gold in the world; a bottle body
// shown by a UI image (a shop tile) has sample liquid in it; a sprite without art is a rounded
// panel.
class GameSprites : public engine::SpriteProvider {
 public:
  bool Has(const std::string& name) const override;
  void PaintSprite(const std::string& name, engine::PixelCanvas& canvas, bool ui) const override;
  bool HasUiVariant(const std::string& name) const override;
  void PaintPlaceholder(engine::PixelCanvas& canvas) const override;
  bool IsBackground(const std::string& name) const override;
  void PaintBackgroundPart(const std::string& name, engine::PixelCanvas& part, int fullWidth,
                           int fullHeight, int offsetX, int offsetY) const override;
  engine::Color WorldTint(const std::string& name) const override;
};
