#include "app/game_hooks.h"

#include "app/game_scene.h"

engine::GameHooks MakeGameHooks() {
  engine::GameHooks h;
  h.build = [](engine::Scene& scene) { BuildGameScene(scene); };
  h.dump = [](nlohmann::ordered_json& d) { AppendGameState(d); };
  return h;
}
