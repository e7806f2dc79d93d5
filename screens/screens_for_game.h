#pragma once
#include <optional>
#include <string>

#include "puzzle/game_screens.h"

// The screens as the game controller, the bottles and the level builder see them: every call
// goes to the screen or holder that GameManager::instance names (its uiManager and the screens
// reached through it, tutorial, getCoinVfx, bgManager, bottleSkinManager, and the level
// builder's coinTarget); a call whose screen is missing does nothing. It holds nothing, so one
// instance may serve any number of scenes.
class ScreensForGame final : public GameScreens {
 public:
  void InitView() override;
  void InitGameView() override;
  void ShowBooster() override;
  void HideBooster() override;
  void ShowBoosterTutorial() override;
  void ShowCoins(int shown) override;
  void CelebrateCoinGain() override;
  void ShowMessage(const std::string& text) override;
  void ShowFinishView() override;

  void GetAchieData() override;
  void UnlockAchie(int entry) override;
  void AdvanceCounterAchievement(int entry, const char* key) override;

  void ShowTutorial(int level) override;
  void HideTutorial() override;
  void AdvanceTutorial() override;

  void SetBG(int wall) override;
  void UpdateCoinTarget() override;
  bool HasBottleSkins() const override;
  std::optional<BottleSkin> FindBottleSkin(int skinID) const override;
};
