#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

class AdsControl;

// Builds the advertising part of the scene from assets/config/ads.json (a missing or damaged
// file is logged and leaves built-in values): AdsControl with its settings; the two local
// placeholder networks, connected to it and pumped once a frame; and the view that shows
// their placeholders (the full-screen panel with AdCloseButton, the banner strip).
AdsControl* BuildAds(engine::Scene& scene);

// The dump's "ads": what the placeholders show and each network's state (AdPlaceholders), and
// "rewardPending", whether AdsControl waits to hear whether a reward was earned. Null while no
// scene has placeholders.
nlohmann::ordered_json AdsState();
