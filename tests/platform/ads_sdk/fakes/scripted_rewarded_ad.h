#pragma once
#include <cstddef>
#include <vector>

#include "platform/ads_sdk/rewarded_ad.h"
#include "tests/platform/ads_sdk/fakes/scripted_full_screen_ad.h"

namespace ads_fakes {

class ScriptedRewardedAd : public ScriptedFullScreenAd<engine::ads::RewardedAd> {
 public:
  using ScriptedFullScreenAd::ScriptedFullScreenAd;

  RewardCallback rewardCallback;                // of the latest showing
  std::vector<RewardCallback> rewardCallbacks;  // of every showing asked for, in order

  void Show(RewardCallback onUserEarnedReward) override {
    rewardCallback = std::move(onUserEarnedReward);
    rewardCallbacks.push_back(rewardCallback);
    if (!BeginShow() || !finishShows) return;
    EarnReward();
    Close();
  }
  // The player earned the reward (through the delivery); may be called again for a duplicate.
  void EarnReward() { Earn(rewardCallback); }
  // The player earned the reward of showing number `showing` (0 = the first asked for).
  void EarnRewardOf(std::size_t showing) { Earn(rewardCallbacks.at(showing)); }

 private:
  void Earn(RewardCallback callback) {
    delivery_.Deliver([callback = std::move(callback), &destroyed = destroyed] {
      if (!destroyed && callback) callback(engine::ads::Reward{"reward", 1});
    });
  }
};

}  // namespace ads_fakes
