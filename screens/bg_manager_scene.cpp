/*
 * Builds two scene objects whose components hold lists of sprite names from the configuration. The
 * wall's renderer is made first, because the manager is attached to the renderer's object and
 * keeps a reference to it; the bottle skins are lists only.
 */
#include "screens/bg_manager_scene.h"

#include <string>
#include <vector>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/ui_builder.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/screens_look.h"

using engine::ui::At;
using engine::ui::Texts;

BGManager* BuildWall(engine::Scene& scene, const engine::ConfigValue& cfg) {
  const engine::ConfigValue wall = cfg["wall"];
  std::vector<std::string> sprites = Texts(At(wall.json(), "sprites"));
  // The empty check keeps sprites[0] from being read when no wall is configured.
  engine::SpriteRenderer* sr = WorldSprite(
      scene, "Wall", nullptr, sprites.empty() ? "" : sprites[0],
      wall["size"].Vec2(kWorldSize, {20, 36}), wall["sortingOrder"].Int(kSortingOrder, -100));
  auto* manager = sr->gameObject()->AddComponent<BGManager>();
  // The whole list is kept, so index 0 is the wall already shown.
  manager->bgList = sprites;
  manager->bgSpr = sr;
  return manager;
}

BottleSkinManager* BuildBottleSkins(engine::Scene& scene, const engine::ConfigValue& cfg) {
  const nlohmann::json& skins = cfg["bottleSkins"].json();
  auto* manager = scene.CreateObject("BottleSkins")->AddComponent<BottleSkinManager>();
  manager->tubeSkinList = Texts(At(skins, "bodies"));
  manager->tubeMaskList = Texts(At(skins, "masks"));
  return manager;
}
