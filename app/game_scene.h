#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

// Builds the game's one scene in code: every object, template and reference between
// components, with the values set in the scene read from assets/config/. The scene is not
// begun yet when this returns.
void BuildGameScene(engine::Scene& scene);

// Adds the game's state to the runner's dump (the engine's part, frame, time and prefs, is
// already there).
void AppendGameState(nlohmann::ordered_json& dump);
