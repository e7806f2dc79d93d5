#pragma once

namespace engine {
class ConfigValue;
class Scene;
}  // namespace engine

class CoinFXTarget;
class GetCoinVfx;

// Builds the coin-fly effect "CoinFly" from the "coinFly" section of `cfg`: its waypoints
// (CoinPath<i>; a point kept at an offset from the left or right edge of the view hangs from an
// EdgePosition anchor CoinPathEdge<i>), ending at `target`, and its coins FlyCoin<i>, inactive,
// each with a spinning glint "CoinGlint" when the section names its sprite.
GetCoinVfx* BuildCoinFly(engine::Scene& scene, const engine::ConfigValue& cfg,
                         CoinFXTarget* target);
