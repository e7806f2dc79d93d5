#pragma once
#include <memory>
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
namespace ads {
class PlaceholderStage;
}
}  // namespace engine

class AdsControl;

// The advertising part of the scene, as BuildAds makes it.
struct AdsObjects {
  AdsControl* control = nullptr;
  // The stage the two placeholder networks show on; it lives as long as the networks do. The
  // view that draws it (a presenter of the screens) is set by whoever builds that view.
  std::shared_ptr<engine::ads::PlaceholderStage> stage;
  // The "elements" section of the file: the layout of the placeholders' view.
  nlohmann::json elements = nlohmann::json::object();
};

// Builds the advertising part of the scene from assets/config/ads.json (a missing or damaged
// file is logged and leaves built-in values): "AdsControl" with its settings, and the two local
// placeholder networks, connected to it and pumped once a frame.
AdsObjects BuildAds(engine::Scene& scene);

// The dump's "ads": what the placeholders show and each network's state (AdPlaceholders), and
// "rewardPending", whether AdsControl waits to hear whether a reward was earned. Null while no
// scene has placeholders.
nlohmann::ordered_json AdsState();
