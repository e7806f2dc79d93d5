#pragma once
#include <functional>

#include "platform/ads_sdk/full_screen_ad.h"

namespace engine::ads {

// A loaded rewarded ad of the first network.
class RewardedAd : public FullScreenAd {
 public:
  using RewardCallback = std::function<void(const Reward&)>;

  // Shows the ad; onUserEarnedReward is called (on the network's thread) when the player has
  // watched enough to earn the reward, before the ad closes. A showing that is closed early
  // earns nothing.
  virtual void Show(RewardCallback onUserEarnedReward) = 0;
};

}  // namespace engine::ads
