/*
 * Looks up the controller and the registry on each call and caches nothing, so callers have to
 * test every result for null.
 */
#include "screens/screen_access.h"

#include "puzzle/game_manager.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"

GameManager* Game() { return GameManager::instance; }

UIManager* Screens() {
  GameManager* game = Game();
  return game ? game->uiManager.get() : nullptr;
}

void ShowMessage(const char* text) {
  UIManager* screens = Screens();
  if (!screens || !screens->warningView) return;
  BaseView* popup = screens->warningView.get();
  popup->ShowView(std::string(text));
}
