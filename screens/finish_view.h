#pragma once
#include "platform/core/routine.h"
#include "platform/scene/particle_system.h"
#include "screens/base_view.h"

// The level-complete screen. ShowView(): fade-in, the success haptic (when haptics are on),
// confetti, the big coin pops in over 0.25 s, then the coin board and the praise text with the
// stars; the continue button pops in at 1.25 s (full size at 1.75 s), and at 1.75 s the
// interstitial rule is asked, whether or not the player has already continued.
class FinishView : public BaseView {
  ENGINE_COMPONENT(FinishView)
 public:
  static constexpr int CONTINUE_REWARD = 20;
  static constexpr int BONUS_REWARD = 300;

  engine::Ref<engine::ParticleSystem> confetVfx;
  engine::Ref<engine::ParticleSystem> starVfx;
  engine::Ref<engine::Transform> bigCoin;
  engine::Ref<engine::Transform> bonusCoinBoard;
  engine::Ref<engine::Transform> awesomeTxt;
  engine::Ref<engine::Transform> continueBtn;

  using BaseView::ShowView;
  void InitView() override {}
  void ShowView() override;
  // The fade-out; the continue button, the board and the text are deactivated at once.
  void HideView() override;
  // The continue button: 20 coins and the next level.
  void NextLevel();
  // The continuation with 300 coins (for a control bound to it).
  void AddBonusCoinCB();
  void AddBonusCoin() {}

 private:
  void Continue(int coins);
  engine::Routine ShowContinueIE();
};
