#pragma once
#include <optional>
#include <string>

#include "netkit/kit/kit_settings.h"
#include "netkit/util/json_helper.h"

namespace engine {
class Scene;
}

namespace netkit {

class FunctionDefine;
class WaittingUI;

// Start-up of the kit, in two steps:
//  1. before the scene is built (after the asset root is known): InitKitSettings(--config path
//     or nothing) loads the settings once and reports unusable keys;
//  2. while the scene is built, before it begins: BuildKitObjects(scene) adds the kit's objects.
// When the scene begins, FunctionDefine asks for the permissions, sets the clock and loads or
// draws the user id, and the waiting indicator takes its cell template.
const KitSettings& InitKitSettings(const std::optional<std::string>& configPath);
// The settings of step 1 (all empty before it).
const KitSettings& CurrentKitSettings();

struct KitObjects {
  FunctionDefine* functionDefine = nullptr;
  WaittingUI* waittingUI = nullptr;
};
// Adds "FunctionDefine" (with the current settings) and "WaittingUI" (its own canvas above the
// game's, with the cell template "CellTemp": a backdrop, a panel "Content" with a spinning
// "Spinner" and the label "Content/Text") as root objects. Layout and colours come from the
// "WaittingUI" object of config/netkit.json.
KitObjects BuildKitObjects(engine::Scene& scene);

// Adds "netkit" to the runner's dump: the user id, the clock in whole seconds, the permissions
// asked for, and each waiting cell by name with whether it is shown. No setting is dumped.
void AppendKitState(Json& dump);

}  // namespace netkit
