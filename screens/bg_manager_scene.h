#pragma once

namespace engine {
class ConfigValue;
class Scene;
}  // namespace engine

class BGManager;
class BottleSkinManager;

// Builds the wall behind the bottles, "Wall": a world sprite showing the first wall of the
// "wall" section of `cfg`, with the BGManager that holds the list of walls.
BGManager* BuildWall(engine::Scene& scene, const engine::ConfigValue& cfg);

// Builds "BottleSkins", whose BottleSkinManager holds the bottle bodies and masks of the
// "bottleSkins" section of `cfg`.
BottleSkinManager* BuildBottleSkins(engine::Scene& scene, const engine::ConfigValue& cfg);
