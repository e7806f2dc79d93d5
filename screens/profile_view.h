#pragma once
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/achie_view.h"
#include "screens/achievement_data.h"
#include "screens/achievement_item.h"
#include "screens/base_view.h"

// The profile screen: the music-and-sound and haptics switches, the coin balance, the way to
// the shop, the support e-mail and the achievement list. It owns the achievement data and the
// achievement popup; the game controller and the level builder advance the counters and ask it
// for the popup.
// The advertising banner is hidden while the screen is shown.
//
// Entries 0 to 10 of achieDataList take their progress from the game: 0 from "UseBottles",
// 4 from "RestartNumber", the others from the current level.
class ProfileView : public BaseView {
  ENGINE_COMPONENT(ProfileView)
 public:
  static constexpr int TRACKED_ENTRIES = 11;
  static constexpr int BOTTLES_ENTRY = 0;
  static constexpr int RESTARTS_ENTRY = 4;

  engine::Ref<engine::Image> soundIcon;
  engine::Ref<engine::Image> hapticIcon;
  std::string soundOn, soundOff, hapticOn, hapticOff;  // switch sprites
  engine::Ref<engine::Text> coinTxt;
  std::vector<AchievementData> achieDataList;
  std::vector<engine::Ref<AchievementItem>> achievementItemList;
  engine::Ref<AchievementItem> achieItemObject;  // the row template; it becomes row 0
  engine::Ref<engine::Transform> achieItemRoot;  // its layout container places the rows
  engine::Ref<AchieView> achieView;

  using BaseView::ShowView;
  // Switch icons, coin label, achievement values and rows.
  void InitView() override;
  // Fade-in, the rows refreshed, the coin label, the banner hidden.
  void ShowView() override;
  // Fade-out, the banner shown, the click sound.
  void HideView() override;

  void GetAchieData();
  void InitAchievement();
  // The popup for a counter entry that has just reached its goal (current == max); an index
  // outside the list does nothing.
  void CheckUnlockAchie(int achieIndex);
  // The popup for a milestone entry, without a test; an index outside the list does nothing.
  void UnlockAchie(int achieIndex);

  // Button handlers.
  void ShowShop();
  void ToggleSound();
  void ToggleHaptic();
  // The contact button: the support e-mail (DepositInfoUI::SendServiceEmail), without a sound.
  void SendEmail();

 private:
  void RefreshSwitchIcons();
  void ShowPopup(const AchievementData& data);
};
