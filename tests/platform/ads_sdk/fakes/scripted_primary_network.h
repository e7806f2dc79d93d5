#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/primary_network.h"
#include "tests/platform/ads_sdk/fakes/scripted_answers.h"
#include "tests/platform/ads_sdk/fakes/scripted_banner_view.h"
#include "tests/platform/ads_sdk/fakes/scripted_delivery.h"
#include "tests/platform/ads_sdk/fakes/scripted_interstitial_ad.h"
#include "tests/platform/ads_sdk/fakes/scripted_rewarded_ad.h"

namespace ads_fakes {

// A first network that answers as the test says, when and on the thread the test says
// (delivery), keeps every banner and ad it handed out for the test to drive, and writes down
// what it was asked. Its executor posts to MainThreadQueue::Main(), as the real one hands
// work to the main thread.
class ScriptedPrimaryNetwork : public engine::ads::PrimaryNetwork {
 public:
  ScriptedDelivery delivery;

  // The script.
  bool answerInitialize = true;
  LoadAnswer bannerAnswer = LoadAnswer::AD;
  LoadAnswer interstitialAnswer = LoadAnswer::AD;
  LoadAnswer rewardedAnswer = LoadAnswer::AD;
  engine::ads::AdError loadError{3, "No fill."};

  // What it was asked, and what it handed out.
  bool iosAppPauseOnBackground = false;
  int initializeCalls = 0;
  int mainThreadActions = 0;
  std::vector<std::string> interstitialLoads;
  std::vector<std::string> rewardedLoads;
  std::vector<std::shared_ptr<ScriptedBannerView>> banners;
  std::vector<std::shared_ptr<ScriptedInterstitialAd>> interstitials;
  std::vector<std::shared_ptr<ScriptedRewardedAd>> rewardedAds;

  void SetIosAppPauseOnBackground(bool pause) override { iosAppPauseOnBackground = pause; }
  void Initialize(InitializationCallback onComplete) override;
  void RunOnMainThread(std::function<void()> action) override;
  std::shared_ptr<engine::ads::BannerView> CreateBannerView(
      const std::string& unitId, engine::ads::AdSize size,
      engine::ads::AdPosition position) override;
  void LoadInterstitialAd(const std::string& unitId, const engine::ads::AdRequest& request,
                          InterstitialLoadCallback callback) override;
  void LoadRewardedAd(const std::string& unitId, const engine::ads::AdRequest& request,
                      RewardedLoadCallback callback) override;
};

}  // namespace ads_fakes
