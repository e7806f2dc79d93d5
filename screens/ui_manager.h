#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/component.h"

class GameView;
class FinishView;
class ShopView;
class WarningView;
class ProfileView;

// The registry of the game's screens. GameManager holds it (uiManager) and every screen
// reaches the others through it.
class UIManager : public engine::Component {
  ENGINE_COMPONENT(UIManager)
 public:
  engine::Ref<GameView> gameView;
  engine::Ref<FinishView> finishView;
  engine::Ref<ShopView> shopView;
  engine::Ref<WarningView> warningView;     // the message popup
  engine::Ref<WarningView> bonusLevelView;  // the level-bonus panel
  engine::Ref<WarningView> hintView;        // the hint panel
  engine::Ref<ProfileView> profileView;
  // Simulated devices of the safe-area debug aid, and the index chosen last.
  std::vector<std::string> Sims;
  int32_t SimIdx = 0;

  // Initialises the game screen, the shop and the profile, in this order (once, after the
  // first level is built). The level-complete screen is never initialised.
  void InitView();
  // Debug button: the next simulated device, wrapping to the first. With no device listed it
  // does nothing.
  void ToggleSafeArea();
};

// For the runner's dump: for each screen of the registry, by its field name, whether it is
// shown (its canvas group is visible and takes input).
nlohmann::ordered_json ScreensViewState(const UIManager* uiManager);
