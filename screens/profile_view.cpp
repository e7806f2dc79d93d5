/*
 * Runs the profile screen: it copies game progress into the achievement entries, shows them as
 * rows, and keeps the sound and haptics switches in step with AudioManager and the saved
 * preferences. Progress flows one way, from GameManager and PlayerPrefs into achieDataList and
 * from there into the rows, so the values have to be refreshed before the rows are. The game,
 * audio, ads and popup objects are each tested before use, and a missing one skips only its own
 * part.
 */
#include "screens/profile_view.h"

#include "ads/ads_control.h"
#include "deposit/deposit_info_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "puzzle/game_manager.h"
#include "screens/audio_manager.h"
#include "screens/screen_access.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"

using engine::PlayerPrefs;

void ProfileView::InitView() {
  RefreshSwitchIcons();
  if (GameManager* game = Game(); game && coinTxt)
    coinTxt->text = std::to_string(game->currentCoin);
  // The order matters: the rows are filled from the values that GetAchieData has just written.
  GetAchieData();
  InitAchievement();
}

// State 1 shows the "on" sprite and any other value the "off" sprite. One state, musicState,
// stands for both music and sound.
void ProfileView::RefreshSwitchIcons() {
  AudioManager* audio = AudioManager::instance.get();
  if (!audio) return;
  if (soundIcon) soundIcon->sprite = audio->musicState == 1 ? soundOn : soundOff;
  if (hapticIcon) hapticIcon->sprite = audio->hapticState == 1 ? hapticOn : hapticOff;
}

// Overwrites the current value of the first TRACKED_ENTRIES entries; later ones keep the value
// they were loaded with. Entries are picked by position in the list, not by achieID. Without a
// game the level counts as 0.
void ProfileView::GetAchieData() {
  GameManager* game = Game();
  int level = game ? game->currentLv : 0;
  for (size_t i = 0; i < achieDataList.size() && i < TRACKED_ENTRIES; ++i) {
    int value = level;
    if (i == BOTTLES_ENTRY) value = PlayerPrefs::GetInt("UseBottles");
    if (i == RESTARTS_ENTRY) value = PlayerPrefs::GetInt("RestartNumber");
    achieDataList[i].currentValue = value;
  }
}

// The first successful call creates the rows; later calls find the list filled and only refresh
// them, so it can run at every showing without adding duplicates.
void ProfileView::InitAchievement() {
  if (!achievementItemList.empty()) {
    for (size_t i = 0; i < achievementItemList.size() && i < achieDataList.size(); ++i) {
      if (achievementItemList[i]) achievementItemList[i]->InitView(achieDataList[i]);
    }
    return;
  }
  if (!achieItemObject || achieDataList.empty()) return;
  engine::Scene* scene = gameObject()->scene();
  engine::Transform* root = achieItemRoot ? achieItemRoot.get() : achieItemObject->transform();
  for (size_t i = 0; i < achieDataList.size(); ++i) {
    // The template itself serves as row 0 and the rest are instantiated from it: three entries
    // give the template plus two new rows.
    AchievementItem* row =
        i == 0 ? achieItemObject.get() : scene->Instantiate(achieItemObject.get());
    if (!row) continue;
    row->transform()->SetParent(root, false);
    // Local position and scale are relative to the parent, so they are reset after the row has
    // moved under its container.
    row->transform()->SetLocalPosition({0, 0, 0});
    row->transform()->SetLocalScale({1, 1, 1});
    row->InitView(achieDataList[i]);
    achievementItemList.push_back(row);
  }
}

void ProfileView::ShowView() {
  BaseView::ShowView();
  // Progress and coins may have changed since the last showing, so both are read again here.
  GetAchieData();
  InitAchievement();
  if (GameManager* game = Game(); game && coinTxt)
    coinTxt->text = std::to_string(game->currentCoin);
  if (AdsControl* ads = AdsControl::Instance()) ads->HideBannerAd();
}

void ProfileView::HideView() {
  BaseView::HideView();
  if (AdsControl* ads = AdsControl::Instance()) ads->ShowBannerAd();
  AudioManager::PlaySound(&AudioManager::clickBtn);
}

void ProfileView::ShowShop() {
  // The cast does not bypass the override: HideView is virtual, so ProfileView::HideView runs and
  // the banner returns before the shop opens.
  static_cast<BaseView*>(this)->HideView();
  AudioManager::PlaySound(&AudioManager::clickBtn);
  UIManager* screens = Screens();
  if (screens && screens->shopView) static_cast<BaseView*>(screens->shopView.get())->ShowView();
}

void ProfileView::ToggleSound() {
  AudioManager* audio = AudioManager::instance.get();
  if (!audio) return;
  bool turnOn = audio->musicState == 0;
  // The saved number is the reverse of the state in memory: switching on writes 0 under "Music"
  // and sets musicState to 1. ToggleHaptic does the same with "Haptic".
  PlayerPrefs::SetInt("Music", turnOn ? 0 : 1);
  audio->musicState = turnOn ? 1 : 0;
  if (soundIcon) soundIcon->sprite = turnOn ? soundOn : soundOff;
  audio->ToogleMusic(turnOn);
  audio->ToogleSound(turnOn);
}

void ProfileView::ToggleHaptic() {
  AudioManager* audio = AudioManager::instance.get();
  if (!audio) return;
  bool turnOn = audio->hapticState == 0;
  PlayerPrefs::SetInt("Haptic", turnOn ? 0 : 1);
  audio->hapticState = turnOn ? 1 : 0;
  if (hapticIcon) hapticIcon->sprite = turnOn ? hapticOn : hapticOff;
}

void ProfileView::SendEmail() { deposit::DepositInfoUI::SendServiceEmail(); }

void ProfileView::CheckUnlockAchie(int achieIndex) {
  if (achieIndex < 0 || static_cast<size_t>(achieIndex) >= achieDataList.size()) return;
  const AchievementData& data = achieDataList[static_cast<size_t>(achieIndex)];
  // Equality keeps the popup to the moment the goal is met: with a goal of 10 it shows at 10 but
  // not at 11. The value tested is the stored one, so GetAchieData must have run since the counter
  // moved.
  if (data.currentValue == data.maxValue) ShowPopup(data);
}

void ProfileView::UnlockAchie(int achieIndex) {
  if (achieIndex < 0 || static_cast<size_t>(achieIndex) >= achieDataList.size()) return;
  ShowPopup(achieDataList[static_cast<size_t>(achieIndex)]);
}

void ProfileView::ShowPopup(const AchievementData& data) {
  if (!achieView) return;
  // The popup is filled before it is shown, so that it never appears with the previous
  // achievement.
  achieView->InitView(data);
  static_cast<BaseView*>(achieView.get())->ShowView();
}
