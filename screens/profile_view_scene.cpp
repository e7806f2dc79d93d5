/*
 * Builds the hidden profile screen and loads its achievement list from the configuration. Only one
 * achievement row is made here, as a template; ProfileView::InitAchievement later turns it into
 * row 0 and creates the others from it. For that it needs both the template and a non-empty
 * achieDataList, which BuildProfileView therefore sets before it returns the view.
 */
#include "screens/profile_view_scene.h"

#include <string>
#include <vector>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/achievement_data.h"
#include "screens/achievement_item.h"
#include "screens/profile_view.h"
#include "screens/screens_look.h"

using engine::Button;
using engine::ConfigValue;
using engine::GameObject;
using engine::Image;
using engine::Transform;
using engine::UiBuilder;
using engine::ui::Bind;
using engine::ui::TextAt;

namespace {

// Makes one complete row directly under the list and stores its parts in the AchievementItem,
// which fills them in for a given entry. ProgressBar hands back two things: the bar as its result
// and the progress label through the pointer to progressTxt.
AchievementItem* BuildAchievementRow(UiBuilder& ui, Transform* list) {
  Image* board = ui.ImageObject("AchievementRow", list);
  auto* row = board->gameObject()->AddComponent<AchievementItem>();
  Transform* t = board->transform();
  row->achieBoard = board;
  row->achieStroke = board;  // the row's outline is its board in this layout
  row->achieIcon = ui.ImageObject("AchieRowIcon", t);
  row->achieName = ui.TextObject("AchieRowName", t);
  row->achieDes = ui.TextObject("AchieRowDes", t);
  row->bonusCoinTxt = ui.TextObject("AchieRowBonus", t);
  row->progressBar = ProgressBar(ui, t, "AchieRow", &row->progressTxt);
  return row;
}

// Turns the "achievements" array into entries in the same order. That order carries meaning:
// ProfileView feeds entry 0 from the bottle counter, entry 4 from the restart counter and the
// other tracked ones from the level, so moving an entry in the configuration changes what it
// measures.
std::vector<AchievementData> Achievements(const ConfigValue& cfg) {
  std::vector<AchievementData> out;
  const ConfigValue list = cfg["achievements"];
  const nlohmann::json& sprites = cfg["achievementSprites"].json();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ConfigValue entry = list[i];
    const nlohmann::json& e = entry.json();
    AchievementData d;
    // The fallback ID is the entry's position, so a third entry without an ID gets 2.
    d.achieID = entry["achieID"].Int(kAmount, static_cast<int>(i));
    // The six sprite names come from one shared section, so all achievements look alike in their
    // locked and unlocked states.
    d.achieIconLock = TextAt(sprites, "achieIconLock");
    d.achieIconUnlock = TextAt(sprites, "achieIconUnlock");
    d.achieBoardLock = TextAt(sprites, "achieBoardLock");
    d.achieBoardUnLock = TextAt(sprites, "achieBoardUnLock");
    d.strokeLock = TextAt(sprites, "strokeLock");
    d.strokeUnLock = TextAt(sprites, "strokeUnLock");
    d.achieName = TextAt(e, "achieName");
    d.achieDes = TextAt(e, "achieDes");
    // A bonus is a gain; a goal is at least 1, so that no entry is reached before it counts.
    d.bonusCoin = entry["bonusCoin"].Int(kAmount, 0);
    d.maxValue = entry["maxValue"].Int({1, kAmount.max}, 1);
    // For the entries the game tracks this is only a starting value, replaced at the next
    // GetAchieData; entries after those keep it.
    d.currentValue = entry["currentValue"].Int(kAmount, 0);
    out.push_back(d);
  }
  return out;
}

}  // namespace

ProfileView* BuildProfileView(UiBuilder& ui, const ConfigValue& cfg, Transform* canvas,
                              AchieView* popup) {
  auto* view = ui.MakeView<ProfileView>("ProfileView", canvas, true, false);
  Transform* root = view->transform();
  const nlohmann::json& sprites = cfg["profile"].json();
  view->soundOn = TextAt(sprites, "soundOn");
  view->soundOff = TextAt(sprites, "soundOff");
  view->hapticOn = TextAt(sprites, "hapticOn");
  view->hapticOff = TextAt(sprites, "hapticOff");
  ui.TextObject("ProfileTitle", root);
  // Null because the profile has no use for the coin icon's transform; CoinBoard still creates the
  // icon.
  view->coinTxt = CoinBoard(ui, root, "Profile", nullptr);
  Button* sound = ui.MakeButton("SoundButton", root);
  Bind(sound, view, &ProfileView::ToggleSound);
  view->soundIcon = ui.ImageObject("SoundIcon", sound->transform());
  Button* haptic = ui.MakeButton("HapticButton", root);
  Bind(haptic, view, &ProfileView::ToggleHaptic);
  view->hapticIcon = ui.ImageObject("HapticIcon", haptic->transform());
  Bind(ui.MakeButton("ProfileShopButton", root), view, &ProfileView::ShowShop);
  Bind(ui.MakeButton("ContactButton", root), view, &ProfileView::SendEmail);
  ui.TextObject("AchievementsTitle", root);
  GameObject* list = ui.Object("AchievementList", root);
  // The layout group places the rows, which is why InitAchievement can give each of them the same
  // zero position.
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = cfg["achievementList"]["spacing"].Float({0, 10000}, 12);
  view->achieItemRoot = list->transform();
  // The template sits in the same container the rows are later parented to, so it can stay there
  // as row 0.
  view->achieItemObject = BuildAchievementRow(ui, list->transform());
  view->achieDataList = Achievements(cfg);
  // May still be null at this point; ProfileView tests it each time it is about to show the popup.
  view->achieView = popup;
  Bind(ui.MakeButton("ProfileCloseButton", root), view, &ProfileView::HideView);
  return view;
}
