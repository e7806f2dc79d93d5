#pragma once
#include <cstdint>

#include "ads/reward.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/base_view.h"

// The in-level screen: level, coin and undo labels, the undo, replay and hint buttons, the
// booster panel and the level-3 guided step that leads to the undo button. It stays shown
// for the whole run.
//
// Undo steps live in undoRemain and the preference "Undo". With no step left the undo button
// refills the steps to 6 for 400 coins (and undoes nothing on that press). The hint panel
// costs 400 coins once per run of the app.
class GameView : public BaseView {
  ENGINE_COMPONENT(GameView)
 public:
  static constexpr int UNDO_REFILL_PRICE = 400;
  static constexpr int UNDO_REFILL_STEPS = 6;
  static constexpr int HINT_PRICE = 400;
  static constexpr int GUIDED_LEVEL = 3;

  engine::Ref<engine::Text> levelTxt;
  engine::Ref<engine::Text> remainUndoTxt;
  engine::Ref<engine::Text> coinTxt;
  int32_t undoRemain = 0;
  bool unlockHintView = false;
  engine::Ref<engine::Transform> coinIconInBoard;
  engine::Ref<engine::GameObject> hintRWIcon;
  engine::Ref<engine::GameObject> undoRWIcon;
  engine::Ref<engine::GameObject> undoDes;
  engine::Ref<engine::GameObject> booster;
  engine::Ref<engine::GameObject> boosterTut;
  engine::Ref<engine::GameObject> boosterMask;
  engine::Ref<engine::Button> replayBtn;
  engine::Ref<engine::Button> hintBtn;

  // Level label, undo count (from "Undo") and coin label.
  void InitView() override;
  void ShowBooster();
  void HideBooster();
  // The level-3 guided step: booster panel, mask and pointer shown, replay and hint disabled.
  void ShowTutorial();
  // Reward callback of the first network: opens the hint panel.
  void EarnReward(const Reward& reward);

  // Button handlers.
  void Undo();
  void Replay();
  void MoreBottle();
  void ShowShop();
  void ShowProfile();
  void ShowLevelBonusView();
  void ShowHintView();
  void WatchAds();

 private:
  void RefreshUndo();
  void UndoCB();
  void ShowHintViewCB();
  void HideTutorial();
  void ShowRWVideoAds();
};
