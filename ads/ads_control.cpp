#include "ads/ads_control.h"

#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

using engine::Log;
using engine::PlayerPrefs;

engine::Ref<AdsControl> AdsControl::instance;

namespace {
const AdsControl::VideoCompletionCallback& DoNothingCompletion() {
  static const AdsControl::VideoCompletionCallback fn = [](const std::string&,
                                                           VideoShowCompletionState) {};
  return fn;
}
}  // namespace

AdsControl::AdsControl() : OnRewardAdsComplete(DoNothingCompletion()) {}

void AdsControl::Awake() {
  // A copy stands down only for a live, different instance.
  engine::ClaimSingleton(instance, this);
}

void AdsControl::Start() {
  if (instance.get() != this) return;
  // No first network is linked: its initialisation (and with it the banner and interstitial
  // loads of its follow-up) never happens here.
  adVideoUnitId = androidVideoAdUnitId;  // this build never runs on iOS
  adVideoRWUnitId = androidVideoRWAdUnitId;
  RemoveAds();
}

void AdsControl::RemoveAds() {
  PlayerPrefs::SetInt("removeAds", 1);
  HideBannerAd();
  DestroyBannerAd();
}

bool AdsControl::IsRemoveAds() const {
  return PlayerPrefs::HasKey("removeAds") && PlayerPrefs::GetInt("removeAds") == 1;
}

// No banner is ever created in this build, so the banner operations find none.
void AdsControl::ShowBannerAd() {}
void AdsControl::HideBannerAd() {}
void AdsControl::DestroyBannerAd() {}

void AdsControl::ShowInterstital() {
  if (IsRemoveAds()) return;
  int shown = PlayerPrefs::GetInt("ShowAds");
  if (shown <= 1) {
    PlayerPrefs::SetInt("ShowAds", shown + 1);
    return;
  }
  PlayerPrefs::SetInt("ShowAds", 0);
  switch (currentAdsType) {
    case ADS_TYPE::PRIMARY:
      break;  // no interstitial is ever held
    case ADS_TYPE::VIDEO:
    case ADS_TYPE::MEDIATION:
      ShowVideoAd();
      break;
    default:
      break;
  }
}

void AdsControl::ShowVideoAd() {
  Log::Info("Showing Ad: " + adVideoUnitId);
  AskVideoNetworkToShow(adVideoUnitId);
}

bool AdsControl::IsRewardedVideoAvailable() const { return false; }

void AdsControl::ShowRewardAd(RewardCallback /*callback*/) {
  Log::Error("Rewarded ad is not ready yet.");
}

void AdsControl::InitializeVideoAds() {
  videoGameId = androidVideoGameId;
  // The video network is not supported in this build: nothing to initialise.
}

void AdsControl::LoadVideoAd() { Log::Info("Loading Ad: " + adVideoUnitId); }

void AdsControl::LoadVideoRWAd() { Log::Info("Loading Ad: " + adVideoRWUnitId); }

void AdsControl::PlayVideoRWAd(VideoCompletionCallback callback) {
  AskVideoNetworkToShow(adVideoRWUnitId);
  OnRewardAdsComplete = callback ? std::move(callback) : DoNothingCompletion();
}

void AdsControl::ShowVideoRWAd() { AskVideoNetworkToShow(adVideoRWUnitId); }

void AdsControl::AskVideoNetworkToShow(const std::string& unitId) {
  Log::Info("No video is ready for Ad Unit " + unitId + ": the video network is not available.");
}

void AdsControl::OnInitializationComplete() {
  Log::Info("Video ads initialization complete.");
  LoadVideoAd();
  LoadVideoRWAd();
}

void AdsControl::OnInitializationFailed(const std::string& error, const std::string& message) {
  Log::Info("Video ads initialization failed: " + error + " - " + message);
}

void AdsControl::OnVideoAdLoaded(const std::string& unitId) {
  Log::Info("Ad Loaded: " + unitId);
}

void AdsControl::OnVideoAdFailedToLoad(const std::string& unitId, const std::string& error,
                                       const std::string& message) {
  Log::Info("Error loading Ad Unit: " + unitId + " - " + error + " - " + message);
}

void AdsControl::OnVideoAdShowFailure(const std::string& unitId, const std::string& error,
                                      const std::string& message) {
  Log::Info("Error showing Ad Unit " + unitId + ": " + error + " - " + message);
}

void AdsControl::OnVideoAdShowStart(const std::string&) {}
void AdsControl::OnVideoAdShowClick(const std::string&) {}

void AdsControl::OnVideoAdShowComplete(const std::string& unitId,
                                       VideoShowCompletionState state) {
  if (state != VideoShowCompletionState::COMPLETED) return;
  if (unitId == adVideoRWUnitId) {
    LoadVideoRWAd();
    // Called through a copy: the callback may start another video and replace itself.
    VideoCompletionCallback callback = OnRewardAdsComplete;
    callback(unitId, state);
  }
  if (unitId == adVideoUnitId) LoadVideoAd();
}
