#pragma once
#include <memory>

#include "platform/ads_sdk/placeholder_records.h"
#include "platform/ads_sdk/primary_network.h"
#include "platform/core/frame_need.h"

namespace engine::ads {

class PlaceholderStage;

// The first network played locally: no network is reached, and what it shows is a
// placeholder that the application draws (PlaceholderStage, AdPresenter).
//
// - Initialize answers after initializeSeconds.
// - A load answers after loadSeconds with an ad (or, as the settings say, with an error, or
//   never). Loads do not wait for the initialisation.
// - A banner appears on the stage when its ad has loaded and it is not hidden; its impression
//   and paid events follow its first appearance after each load.
// - Showing an interstitial or rewarded ad opens a full-screen placeholder for
//   interstitialSeconds or rewardedSeconds: opened, impression and paid follow at once; when
//   the time has run the placeholder closes itself (a rewarded ad first grants its reward), and
//   the player's close button closes it earlier (no reward). Closed follows either way. An ad
//   that cannot show (spent, destroyed, another placeholder in front, or SHOW_FAILS) raises
//   onFullScreenContentFailed instead.
// - Paid events report 0 "USD": nothing is ever earned.
//
// Every answer and event is delivered from the network's own thread during Pump, which the
// application calls once a frame on the main thread; state changes that the game can see
// (readiness, the stage) are made on the main thread just before. The stage outlives the
// network; the network's ads may outlive it and then do nothing.
class PlaceholderPrimaryNetwork : public PrimaryNetwork {
 public:
  PlaceholderPrimaryNetwork(PlaceholderSettings settings, PlaceholderStage& stage);
  ~PlaceholderPrimaryNetwork() override;
  PlaceholderPrimaryNetwork(const PlaceholderPrimaryNetwork&) = delete;
  PlaceholderPrimaryNetwork& operator=(const PlaceholderPrimaryNetwork&) = delete;

  void SetIosAppPauseOnBackground(bool pause) override;
  void Initialize(InitializationCallback onComplete) override;
  // Posts to MainThreadQueue::Main().
  void RunOnMainThread(std::function<void()> action) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;
  void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                          InterstitialLoadCallback callback) override;
  void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                      RewardedLoadCallback callback) override;

  // Once a frame on the main thread.
  void Pump();
  FrameNeed NextFrameNeed() const;

  // Initialised; by unit id, whether a loaded ad of it (banner, interstitial or rewarded) can
  // show now; the unit whose full-screen placeholder is in front.
  PlaceholderNetworkState State() const;
  bool iosAppPauseOnBackground() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine::ads
