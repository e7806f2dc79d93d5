#pragma once
#include "platform/ads_sdk/full_screen_ad.h"

namespace engine::ads {

// A loaded interstitial of the first network.
class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

}  // namespace engine::ads
