#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "puzzle/color_config.h"

namespace engine {
class EventSystem;
class Scene;
}  // namespace engine

class AdPlaceholderView;
class AudioManager;
class BGManager;
class BottleSkinManager;
class CoinFXTarget;
class GetCoinVfx;
class Tutorial;
class UIManager;

// What the screens part of the scene hands to the game controller and the level builder.
struct ScreensRefs {
  UIManager* uiManager = nullptr;
  AudioManager* audioManager = nullptr;
  BGManager* bgManager = nullptr;
  BottleSkinManager* bottleSkinManager = nullptr;
  GetCoinVfx* getCoinVfx = nullptr;
  CoinFXTarget* coinTarget = nullptr;
  Tutorial* tutorial = nullptr;
  engine::EventSystem* eventSystem = nullptr;
};

// Builds the UI part of the scene with the values of assets/config/screens.json (a missing or
// damaged file is logged and leaves plain defaults): the event system, the UI canvas
// (reference resolution 1080x1920) with the in-level screen, the shop, the profile, the
// level-complete screen, the achievement popup and the three message panels, each with its
// canvas group, labels and buttons; the splash overlay on a canvas of its own above
// everything; the wall background; the audio manager with one child object per sound source;
// the coin-fly effect and its target; the tutorial.
//
// The shop sells one palette item per palette of `palettes` (the level builder's, in shop
// order), whose tiles show its colours; without them the palette tiles have no icon.
//
// Buttons are named for the runner's "click NAME": ProfileButton, LevelBonusButton,
// ShopButton, ReplayButton, UndoButton, HintButton, HintVideoButton, ShopTabBottles,
// ShopTabWalls, ShopTabPalettes, ShopItem0 .. ShopItem<totalItem - 1> (the tiles, once the
// shop is initialised), ShopUnlockButton, ShopVideoButton, CoinPackButton1 .. CoinPackButton7
// (the coin packs), ShopCloseButton, SoundButton, HapticButton, ProfileShopButton,
// ContactButton, ProfileCloseButton, ContinueButton, WarningOkButton, LevelBonusOkButton,
// HintOkButton.
ScreensRefs BuildScreens(engine::Scene& scene, const std::vector<ColorConfig>& palettes = {});

// For the runner's dump: for each screen of the registry, by its field name, whether it is
// shown (its canvas group is visible and takes input).
nlohmann::ordered_json ScreensViewState(const UIManager* uiManager);

// The canvas of the placeholder advertisements: above every screen, below the splash overlay.
constexpr int AD_CANVAS_SORTING_ORDER = 90;

// Builds the placeholder advertisement's view on a canvas of its own: the full-screen panel
// (title, note, the progress bar with its countdown, the close button AdCloseButton) and the
// banner strip, both hidden, laid out by `elements` (element name to its values, as in
// assets/config/screens.json) in the screens' colours and canvas.
AdPlaceholderView* BuildAdPlaceholderView(engine::Scene& scene, const nlohmann::json& elements);
