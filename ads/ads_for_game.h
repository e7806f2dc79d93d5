#pragma once
#include "puzzle/game_ads.h"

// The advertising front as the game controller and the level builder see it: every call goes
// to the registered AdsControl (nothing happens while none is registered) and the rewarded
// videos follow the rule of every rewarded-video button (ads/rewarded_video.h). It holds
// nothing, so one instance may serve any number of scenes.
class AdsForGame final : public GameAds {
 public:
  void ShowBannerAd() override;
  void HideBannerAd() override;
  void RequestRewardedVideo(RewardCallback earnReward,
                            std::function<void()> showRWVideoAds) override;
  void PlayRewardedVideo(std::function<void()> grant) override;
};
