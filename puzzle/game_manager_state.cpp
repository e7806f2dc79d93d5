/*
 * Takes a snapshot of the running game as JSON, reading the controller through
 * GameManager::instance and changing nothing in it. The level builder supplies the goal, the
 * palette and the locked bottle; when there is none, these fall back to 0, an empty array and
 * null, so the keys stay the same.
 */
#include "puzzle/game_manager_state.h"

#include <utility>

#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"

namespace {

nlohmann::ordered_json ColorJson(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

nlohmann::ordered_json BottleJson(const TubeController& bottle, const LevelGenerator* builder) {
  nlohmann::ordered_json colors = nlohmann::ordered_json::array();
  // Bounded by both the count and the vector's size. "count" is written unclamped, so it can
  // exceed the length of "colors".
  for (int i = 0;
       i < bottle.numberOfColorsInBottle && i < static_cast<int>(bottle.bottleColors.size()); ++i) {
    colors.push_back(
        builder ? builder->GetIDFromColor(bottle.bottleColors[static_cast<std::size_t>(i)]) : 0);
  }
  engine::Vector3 p = bottle.transform()->position();
  float rotation = bottle.transform()->eulerAngles().z;
  // Turns 350 into -10, so a slight tilt to either side reads as a small number; 180 itself stays
  // 180.
  if (rotation > 180.0f) rotation -= 360.0f;
  nlohmann::ordered_json out;
  out["state"] = static_cast<int>(bottle.currentState);
  out["count"] = bottle.numberOfColorsInBottle;
  out["colors"] = std::move(colors);
  out["x"] = p.x;
  out["y"] = p.y;
  out["rotation"] = rotation;
  return out;
}

}  // namespace

bool AppendGameManagerState(nlohmann::ordered_json& dump) {
  GameManager* game = GameManager::instance;
  if (!game) {
    dump["level"] = nullptr;
    return false;
  }
  const LevelGenerator* builder = game->levelGen.get();
  dump["level"] = game->currentLv;
  dump["coins"] = game->currentCoin;
  dump["gameState"] = static_cast<int>(game->currentState);
  dump["bottleFull"] = game->currentBottleFull;
  dump["goal"] = builder ? builder->numberBottleWin : 0;
  dump["hiddenMode"] = game->hidenLevelMode;
  engine::Camera* camera = engine::Camera::main();
  // The explicit ordered_json gives both branches one type, as a float and nullptr share none.
  dump["cameraSize"] = camera ? nlohmann::ordered_json(camera->orthographicSize) : nullptr;

  nlohmann::ordered_json bottles = nlohmann::ordered_json::array();
  for (const auto& bottle : game->tubeListInGame) {
    // Empty references are skipped, so positions here match tubeListInGame only while it holds
    // none.
    if (bottle) bottles.push_back(BottleJson(*bottle, builder));
  }
  dump["bottles"] = std::move(bottles);
  const TubeController* locked = builder ? builder->hintTube.get() : nullptr;
  // hintTube alone does not mean locked: its state must be LOCK too, otherwise the entry is null.
  if (locked && locked->currentState == BOTTLE_STATE::LOCK) {
    dump["locked"] = BottleJson(*locked, builder);
  } else {
    dump["locked"] = nullptr;
  }

  nlohmann::ordered_json palette = nlohmann::ordered_json::array();
  if (builder) {
    for (const engine::Color& c : builder->currentColorConfig.colorList)
      palette.push_back(ColorJson(c));
  }
  dump["palette"] = std::move(palette);
  dump["undoRecords"] = game->undoElementsList.size();
  return true;
}
