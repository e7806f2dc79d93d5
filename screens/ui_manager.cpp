/*
 * Initialises the screens that are assigned, skipping absent ones, and steps through the simulated
 * devices.
 */
#include "screens/ui_manager.h"

#include "screens/game_view.h"
#include "screens/profile_view.h"
#include "screens/safe_area.h"
#include "screens/shop_view.h"

void UIManager::InitView() {
  if (gameView) gameView->InitView();
  if (shopView) shopView->InitView();
  if (profileView) profileView->InitView();
}

void UIManager::ToggleSafeArea() {
  if (Sims.empty()) return;
  SimIdx = SimIdx + 1;
  // With three devices, index 2 steps to 3 and wraps to 0.
  if (SimIdx < 0 || static_cast<size_t>(SimIdx) >= Sims.size()) SimIdx = 0;
  SafeArea::SetSimulatedDevice(Sims[static_cast<size_t>(SimIdx)]);
}
