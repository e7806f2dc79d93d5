/*
 * Answers the renderer's sprite requests by passing each name to the painters in SpriteArt,
 * ShopArt and FieldArt. Ordinary sprites try the shop and field painters first and fall through to
 * SpriteArt, while backgrounds, tints and the placeholder panel go straight to SpriteArt.
 */
#include "app/art/game_sprites.h"

#include "app/art/field_art.h"
#include "app/art/shop_art.h"
#include "app/art/sprite_art.h"

namespace {
// The length test keeps size() - 5 from wrapping on short names, and it also refuses "_Body" with
// nothing before it.
bool IsBody(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, "_Body") == 0;
}
}  // namespace

bool GameSprites::Has(const std::string& name) const {
  return SpriteArt::Known(name) || ShopArt::Known(name) || FieldArt::Known(name);
}

void GameSprites::PaintSprite(const std::string& name, engine::PixelCanvas& canvas, bool ui) const {
  if (ShopArt::Draw(name, canvas) || FieldArt::Draw(name, canvas)) return;
  // The liquid has to be painted before the body, which then goes over it.
  if (ui && HasUiVariant(name))
    SpriteArt::PaintSampleLiquid(SpriteArt::SkinOf(name).value_or(0), canvas);
  SpriteArt::Draw(name, canvas);
}

bool GameSprites::HasUiVariant(const std::string& name) const {
  return IsBody(name) && SpriteArt::SkinOf(name).has_value();
}

void GameSprites::PaintPlaceholder(engine::PixelCanvas& canvas) const {
  SpriteArt::PaintPanel(canvas);
}

bool GameSprites::IsBackground(const std::string& name) const {
  return SpriteArt::IsBackground(name);
}

void GameSprites::PaintBackgroundPart(const std::string& name, engine::PixelCanvas& part,
                                      int fullWidth, int fullHeight, int offsetX,
                                      int offsetY) const {
  SpriteArt::DrawBackgroundPart(name, part, fullWidth, fullHeight, offsetX, offsetY);
}

engine::Color GameSprites::WorldTint(const std::string& name) const {
  return SpriteArt::WorldHue(name);
}
