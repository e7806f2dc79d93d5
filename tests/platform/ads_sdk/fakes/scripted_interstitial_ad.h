/*
 * An interstitial whose Show opens through BeginShow and, when that succeeds and finishShows is
 * set, closes at once.
 */
#pragma once
#include "platform/ads_sdk/interstitial_ad.h"
#include "tests/platform/ads_sdk/fakes/scripted_full_screen_ad.h"

namespace ads_fakes {

class ScriptedInterstitialAd : public ScriptedFullScreenAd<engine::ads::InterstitialAd> {
 public:
  using ScriptedFullScreenAd::ScriptedFullScreenAd;
  void Show() override {
    if (BeginShow() && finishShows) Close();
  }
};

}  // namespace ads_fakes
