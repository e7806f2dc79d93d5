/*
 * Passes the game's advertising calls on without keeping a pointer, so each call meets whichever
 * AdsControl is registered at that moment.
 */
#include "ads/ads_for_game.h"

#include <utility>

#include "ads/ads_control.h"
#include "ads/rewarded_video.h"

void AdsForGame::ShowBannerAd() {
  if (AdsControl* ads = AdsControl::Instance()) ads->ShowBannerAd();
}

void AdsForGame::HideBannerAd() {
  if (AdsControl* ads = AdsControl::Instance()) ads->HideBannerAd();
}

// The leading :: picks the free function; without it this method would call itself.
void AdsForGame::RequestRewardedVideo(RewardCallback earnReward,
                                      std::function<void()> showRWVideoAds) {
  ::RequestRewardedVideo(earnReward, showRWVideoAds);
}

void AdsForGame::PlayRewardedVideo(std::function<void()> grant) {
  ::PlayRewardedVideo(std::move(grant));
}
