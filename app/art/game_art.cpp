/*
 * Assembles the art record for the renderer; both liquid materials use one drawer class, told
 * apart by its cover flag.
 */
#include "app/art/game_art.h"

#include <memory>

#include "app/art/game_sprites.h"
#include "app/art/liquid_drawer.h"

engine::SceneArt MakeGameArt() {
  engine::SceneArt art;
  art.sprites = std::make_shared<GameSprites>();
  art.materials["Liquid"] = std::make_shared<LiquidDrawer>(false);
  art.materials["LiquidCover"] = std::make_shared<LiquidDrawer>(true);
  art.version = std::string(kGameArtVersion);
  return art;
}
