/*
 * Starts the registered screens, steps through the simulated devices and reports which screens are
 * shown. The screens' headers are needed here because their pointers are passed as BaseView.
 */
#include "screens/ui_manager.h"

#include "platform/ui/canvas_group.h"
#include "screens/finish_view.h"
#include "screens/game_view.h"
#include "screens/profile_view.h"
#include "screens/safe_area.h"
#include "screens/shop_view.h"
#include "screens/warning_view.h"

void UIManager::InitView() {
  if (gameView) gameView->InitView();
  if (shopView) shopView->InitView();
  if (profileView) profileView->InitView();
}

void UIManager::ToggleSafeArea() {
  if (Sims.empty()) return;
  SimIdx = SimIdx + 1;
  // With three devices the index runs 0, 1, 2, 0. The test for a negative index comes before the
  // cast, which would turn it into a huge number.
  if (SimIdx < 0 || static_cast<size_t>(SimIdx) >= Sims.size()) SimIdx = 0;
  SafeArea::SetSimulatedDevice(Sims[static_cast<size_t>(SimIdx)]);
}

nlohmann::ordered_json ScreensViewState(const UIManager* ui) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (!ui) return out;
  // A screen in mid-fade counts as shown once its alpha is above 0, provided it is interactable.
  // An unset screen or group counts as not shown.
  auto shown = [](const BaseView* view) {
    if (!view || !view->canvasGroup) return false;
    const engine::CanvasGroup* group = view->canvasGroup.get();
    return group->alpha > 0.0f && group->interactable;
  };
  out["gameView"] = shown(ui->gameView.get());
  out["finishView"] = shown(ui->finishView.get());
  out["shopView"] = shown(ui->shopView.get());
  out["warningView"] = shown(ui->warningView.get());
  out["bonusLevelView"] = shown(ui->bonusLevelView.get());
  out["hintView"] = shown(ui->hintView.get());
  out["profileView"] = shown(ui->profileView.get());
  return out;
}
