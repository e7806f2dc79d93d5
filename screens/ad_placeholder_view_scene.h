#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

class AdPlaceholderView;

// The canvas of the placeholder advertisements: above every screen, below the splash overlay.
constexpr int AD_CANVAS_SORTING_ORDER = 90;

// Builds the placeholder advertisement's view on a canvas of its own ("AdCanvas"): the banner
// strip and the full-screen panel (title, note, the progress bar with its countdown, the close
// button AdCloseButton), both hidden, laid out by `elements` (element name to its values, as in
// assets/config/screens.json, laid over the screens' own) in the screens' colours and canvas.
AdPlaceholderView* BuildAdPlaceholderView(engine::Scene& scene, const nlohmann::json& elements);
