/*
 * Wraps the base view's fades with the popup's sounds and message text; a popup without a label
 * still fades and sounds.
 */
#include "screens/warning_view.h"

#include "screens/audio_manager.h"

void WarningView::ShowView() { BaseView::ShowView(); }

void WarningView::ShowView(const std::string& content) {
  AudioManager::PlaySound(&AudioManager::waterFull);
  BaseView::ShowView(content);
  if (warningTxt) warningTxt->text = content;
}

void WarningView::HideView() {
  BaseView::HideView();
  AudioManager::PlaySound(&AudioManager::clickBtn);
}
