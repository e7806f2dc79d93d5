#pragma once
#include <nlohmann/json.hpp>

// The game controller's part of the runner's dump: "level", "coins", "gameState", "bottleFull",
// "goal", "hiddenMode", "cameraSize", "bottles" (each "state", "count", "colors" as palette
// indices bottom first, "x", "y", "rotation" in -180..180), "locked" (the locked extra bottle
// or null), "palette" (the colours in use, each [r, g, b, a]) and "undoRecords". Without a
// game controller only "level": null is added, and it returns false.
bool AppendGameManagerState(nlohmann::ordered_json& dump);
