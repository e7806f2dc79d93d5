#pragma once
#include <vector>

#include "puzzle/color_config.h"

namespace engine {
class EventSystem;
class Scene;
}  // namespace engine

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

// Builds the screens part of the scene with the values of assets/config/screens.json (a missing
// or damaged file is logged and leaves plain defaults), each part by its own builder in
// screens/: the event system, the wall, the bottle skins, the audio manager, the coin-fly
// effect and its target, the tutorial; the UI canvas with the in-level screen, the shop, the
// profile, the level-complete screen, the achievement popup and the three message panels, later
// ones drawn over earlier ones; the splash overlay on a canvas of its own above everything; and
// the screen registry UIManager that holds the screens.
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
