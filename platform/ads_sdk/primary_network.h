#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_records.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/rewarded_ad.h"

namespace engine::ads {

// The first advertising network: initialisation, a main-thread executor, and three formats
// (banner, interstitial, rewarded).
//
// Its operations are called on the main thread and never answer inside the call: every
// completion, load callback and event comes later, on a thread of the network's own. What a
// callback does to the game it hands to the main thread, through RunOnMainThread or
// MainThreadQueue.
//
// Each load callback runs exactly once with an ad or an error; a network may also answer with
// neither (both empty), which the caller reports as an unexpected answer.
class PrimaryNetwork {
 public:
  using InitializationCallback = std::function<void(const InitializationStatus&)>;
  using InterstitialLoadCallback =
      std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;
  using RewardedLoadCallback =
      std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<AdError> error)>;

  virtual ~PrimaryNetwork() = default;

  // The iOS option that pauses the app while one of the network's full-screen ads is in front.
  // Elsewhere it is only kept.
  virtual void SetIosAppPauseOnBackground(bool pause) = 0;
  virtual void Initialize(InitializationCallback onComplete) = 0;
  // The network's main-thread executor: the action runs on the main thread at the start of the
  // next frame, whatever thread hands it over.
  virtual void RunOnMainThread(std::function<void()> action) = 0;

  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoadCallback callback) = 0;
  virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                              RewardedLoadCallback callback) = 0;
};

}  // namespace engine::ads
