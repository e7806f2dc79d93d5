/*
 * Chooses which painter draws a sprite from its name alone. PaintSprite tries the shop art, the
 * wall icons and the field art in turn, and SpriteArt takes whatever they decline. Backgrounds and
 * world tints go straight to SpriteArt.
 */
#include "app/art/game_sprites.h"

#include <optional>

#include "app/art/sprite_art.h"
#include "deposit/art/field_art.h"
#include "screens/art/shop_art.h"

namespace {
// The size test keeps the subtraction from wrapping and rejects a bare "_Body": "A_Body" has six
// characters, so the comparison starts at index 1.
bool IsBody(const std::string& name) {
  return name.size() > 5 && name.compare(name.size() - 5, 5, "_Body") == 0;
}

// The wall a shop icon "WallIcon<n>" pictures, when it is one of the walls painted.
std::optional<std::string> WallOfIcon(const std::string& name) {
  std::optional<std::string> wall = ShopArt::WallOfIcon(name);
  if (wall && !SpriteArt::IsBackground(*wall)) return std::nullopt;
  return wall;
}

// Paints the whole wall at the icon's size on a canvas of its own, from which ShopArt makes the
// icon. For other names it returns false and leaves the canvas untouched, so the next painter can
// try.
bool PaintWallIcon(const std::string& name, engine::PixelCanvas& canvas) {
  const std::optional<std::string> wall = WallOfIcon(name);
  if (!wall) return false;
  engine::PixelCanvas picture(canvas.width(), canvas.height());
  SpriteArt::Draw(*wall, picture);
  ShopArt::PaintWallIcon(picture, canvas);
  return true;
}
}  // namespace

bool GameSprites::Has(const std::string& name) const {
  return SpriteArt::Known(name) || ShopArt::Known(name) || WallOfIcon(name).has_value() ||
         FieldArt::Known(name);
}

void GameSprites::PaintSprite(const std::string& name, engine::PixelCanvas& canvas, bool ui) const {
  if (ShopArt::Draw(name, canvas) || PaintWallIcon(name, canvas) || FieldArt::Draw(name, canvas))
    return;
  // The liquid goes on first, so that the body is painted over it. HasUiVariant has already
  // established that there is a skin, so the fallback 0 is not reached.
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
