#pragma once
#include "ads/reward.h"
#include "platform/ui/text.h"
#include "screens/base_view.h"

// The shop screen. This build has its coin label and coin icon (kept by the coin operations
// of the game controller), its opening and closing and its rewarded video worth 250 coins;
// the item tabs and tiles are not built yet.
class ShopView : public BaseView {
  ENGINE_COMPONENT(ShopView)
 public:
  static constexpr int VIDEO_REWARD = 250;

  engine::Ref<engine::Text> coinTxt;
  engine::Ref<engine::Transform> coinIconInBoard;

  using BaseView::ShowView;
  // The coin label.
  void InitView() override;
  // The plain fade-in: the shop opens as it was left.
  void ShowView() override;
  // Fade-out, then the click sound.
  void HideView() override;

  // The rewarded-video button.
  void WatchAds();
  // Reward callback of the first network: 250 coins.
  void EarnReward(const Reward& reward);

 private:
  void AddBonusCoinCB();
  void ShowRWVideoAds();
};
