/*
 * Chooses between the two networks for a rewarded video and wraps a caller's grant so that it runs
 * only after a completed showing. PlayRewardedVideo gives the wrapper to AdsControl, which calls
 * it when the outcome arrives.
 */
#include "ads/rewarded_video.h"

void RequestRewardedVideo(const AdsControl::RewardCallback& earnReward,
                          const std::function<void()>& showRWVideoAds) {
  AdsControl* ads = AdsControl::Instance();
  if (!ads) return;
  switch (ads->currentAdsType) {
    case AdsControl::ADS_TYPE::PRIMARY:
      if (ads->IsRewardedVideoAvailable()) ads->ShowRewardAd(earnReward);
      break;
    case AdsControl::ADS_TYPE::VIDEO:
      showRWVideoAds();
      break;
    case AdsControl::ADS_TYPE::MEDIATION:
      // Readiness is asked first because ShowRewardAd drops its callback when no ad is ready, and
      // the video would then not be tried.
      if (ads->IsRewardedVideoAvailable()) {
        ads->ShowRewardAd(earnReward);
      } else {
        showRWVideoAds();
      }
      break;
    default:
      break;
  }
}

AdsControl::VideoCompletionCallback GrantOnCompletedVideo(std::function<void()> grant) {
  return [grant](const std::string& unitId, AdsControl::VideoShowCompletionState state) {
    // Looked up when the outcome arrives, since the registered instance may have changed while the
    // video played.
    AdsControl* ads = AdsControl::Instance();
    if (!ads || state != AdsControl::VideoShowCompletionState::COMPLETED) return;
    if (unitId != ads->adVideoRWUnitId) return;
    if (grant) grant();
    // The grant may have replaced the instance's settings; read them again.
    if (AdsControl* again = AdsControl::Instance(); again && unitId == again->adVideoRWUnitId) {
      again->LoadVideoAd();
    }
  };
}

void PlayRewardedVideo(std::function<void()> grant) {
  if (AdsControl* ads = AdsControl::Instance()) {
    ads->PlayVideoRWAd(GrantOnCompletedVideo(std::move(grant)));
  }
}
