#pragma once
#include "platform/ads_sdk/rewarded_ad.h"
#include "tests/platform/ads_sdk/fakes/scripted_full_screen_ad.h"

namespace ads_fakes {

class ScriptedRewardedAd : public ScriptedFullScreenAd<engine::ads::RewardedAd> {
 public:
  using ScriptedFullScreenAd::ScriptedFullScreenAd;

  RewardCallback rewardCallback;  // of the latest showing

  void Show(RewardCallback onUserEarnedReward) override {
    rewardCallback = std::move(onUserEarnedReward);
    if (!BeginShow() || !finishShows) return;
    EarnReward();
    Close();
  }
  // The player earned the reward (through the delivery); may be called again for a duplicate.
  void EarnReward() {
    delivery_.Deliver([callback = rewardCallback, &destroyed = destroyed] {
      if (!destroyed && callback) callback(engine::ads::Reward{"reward", 1});
    });
  }
};

}  // namespace ads_fakes
