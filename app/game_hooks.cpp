/*
 * Fills the table of callbacks through which a session configures, builds, dumps and clicks in the
 * game. The build and dump callbacks run later, when the session calls them.
 */
#include "app/game_hooks.h"

#include "ads/ads_scene.h"
#include "app/deposit_runner.h"
#include "app/game_commands.h"
#include "app/game_scene.h"
#include "app/type_command.h"
#include "netkit/kit/kit_scene.h"
#include "platform/ui/event_system.h"
#include "screens/shop_state.h"

engine::GameHooks MakeGameHooks() {
  engine::GameHooks h;
  h.beforeBuild = [](const engine::RunOptions& o) {
    // An empty path means that no --config was given and is passed on as "no value", not as a file
    // name.
    netkit::InitKitSettings(o.configPath.empty() ? std::nullopt
                                                 : std::optional<std::string>(o.configPath));
  };
  h.build = [](engine::Scene& scene) { BuildGameScene(scene); };
  h.dump = [](nlohmann::ordered_json& d) { AppendGameState(d); };
  AddShopDumpFields(h.dumpFields);
  h.dumpFields.push_back({"ads", [] { return AdsState(); }});
  AddGameCommands(h.commands);
  AddDepositRunner(h);
  AddTypeCommand(h.commands);
  // The event system logs why a press was refused.
  h.click = [](const std::string& name) { return engine::EventSystem::ClickByName(name); };
  return h;
}
