#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds the bottle template that every bottle of a level is cloned from, with the values of
// assets/config/bottle.json (a missing or damaged file is logged and leaves the constructor
// defaults). The template object carries the TubeController, its collider and its parts:
// liquid, hidden-layer cover, glass body, question-mark root with three marks, left and right
// lips, stopper, tutorial cross and tick, reward and plus icons, the completion effect and the
// stream.
//
// The template itself is active but stands under an inactive root ("BottleTemplates"): it
// neither draws nor updates nor takes taps, while a clone made with Scene::Instantiate (which
// copies the template's own active flag and becomes a root) is live at once.
engine::GameObject* BuildBottleTemplate(engine::Scene& scene);
