#include "screens/shop_view.h"

#include <string>

#include "ads/rewarded_video.h"
#include "puzzle/game_manager.h"
#include "screens/audio_manager.h"
#include "screens/screen_access.h"

void ShopView::InitView() {
  if (GameManager* game = Game(); game && coinTxt) coinTxt->text = std::to_string(game->currentCoin);
}

void ShopView::ShowView() { BaseView::ShowView(); }

void ShopView::HideView() {
  BaseView::HideView();
  AudioManager::PlaySound(&AudioManager::clickBtn);
}

void ShopView::WatchAds() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  engine::Ref<ShopView> self = this;
  RequestRewardedVideo(
      [self](const Reward& reward) {
        if (self) self->EarnReward(reward);
      },
      [self] {
        if (self) self->ShowRWVideoAds();
      });
}

void ShopView::EarnReward(const Reward& /*reward*/) { AddBonusCoinCB(); }

void ShopView::AddBonusCoinCB() {
  if (GameManager* game = Game()) game->AddCoin(VIDEO_REWARD);
}

void ShopView::ShowRWVideoAds() {
  engine::Ref<ShopView> self = this;
  PlayRewardedVideo([self] {
    if (self) self->AddBonusCoinCB();
  });
}
