#include "app/game_hooks.h"

#include "app/game_scene.h"
#include "netkit/kit/kit_scene.h"
#include "platform/ui/event_system.h"
#include "puzzle/game_manager.h"

engine::GameHooks MakeGameHooks() {
  engine::GameHooks h;
  h.beforeBuild = [](const engine::RunOptions& o) {
    netkit::InitKitSettings(o.configPath.empty() ? std::nullopt
                                                 : std::optional<std::string>(o.configPath));
  };
  h.build = [](engine::Scene& scene) { BuildGameScene(scene); };
  h.dump = [](nlohmann::ordered_json& d) { AppendGameState(d); };
  h.bottleCenter = [](int i) -> std::optional<engine::Vector3> {
    return GameManager::instance ? GameManager::instance->BottleCenter(i) : std::nullopt;
  };
  h.lockedCenter = []() -> std::optional<engine::Vector3> {
    return GameManager::instance ? GameManager::instance->LockedBottleCenter() : std::nullopt;
  };
  h.busy = [] { return GameManager::instance && GameManager::instance->AnyBottleBusy(); };
  // The event system logs why a press was refused.
  h.click = [](const std::string& name) { return engine::EventSystem::ClickByName(name); };
  return h;
}
