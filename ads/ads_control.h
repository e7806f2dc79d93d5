#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "ads/reward.h"
#include "ads/video_show_completion_state.h"
#include "platform/core/component.h"

// The game's one front to the two advertising networks: the banner, the interstitial rule and
// the rewarded videos. No advertising SDK is linked in this build: the first network never
// initialises (so no banner, interstitial or rewarded ad is ever held) and the video network
// never has a video ready. Every entry point still keeps its contract for its callers: the
// advertising switch, the interstitial counter, the stored completion callback and the routing
// of a completion by unit id.
//
// One instance serves the run; it registers when created and survives scene changes.
class AdsControl : public engine::Component {
  ENGINE_COMPONENT(AdsControl)
 public:
  // The network choice. Stored as a 32-bit integer; a value outside 0..2 selects no network.
  enum class ADS_TYPE : int32_t { PRIMARY = 0, VIDEO = 1, MEDIATION = 2 };

  using RewardCallback = std::function<void(const Reward&)>;
  using VideoCompletionCallback =
      std::function<void(const std::string& unitId, VideoShowCompletionState state)>;

  // The registered instance; reads as none before registration and once it is destroyed.
  static engine::Ref<AdsControl> instance;
  static AdsControl* Instance() { return instance.get(); }

  // Settings, from the scene configuration.
  std::string Android_AppID;
  std::string IOS_AppID;
  std::string Android_Banner_Key;
  std::string IOS_Banner_Key;
  std::string Android_Interestital_Key;
  std::string IOS_Interestital_Key;
  std::string Android_RW_Key;
  std::string IOS_RW_Key;
  std::string androidVideoGameId;
  std::string iOSVideoGameId;
  std::string androidVideoAdUnitId;
  std::string iOSVideoAdUnitId;
  std::string adVideoUnitId;  // chosen at start-up
  std::string androidVideoRWAdUnitId;
  std::string iOSVideoRWAdUnitId;
  std::string adVideoRWUnitId;  // chosen at start-up
  bool testMode = false;
  std::string videoGameId;
  ADS_TYPE currentAdsType = ADS_TYPE::PRIMARY;

  // The callback of the latest PlayVideoRWAd; a shared do-nothing callback until then.
  VideoCompletionCallback OnRewardAdsComplete;

  AdsControl();
  AdsControl(const AdsControl& other) = default;

  // Registers, or destroys this copy's object when another live instance is registered.
  void Awake() override;
  // Chooses the video unit ids and switches banner and interstitial advertising off.
  void Start() override;

  // Advertising switch: "removeAds" = 1 turns banner and interstitial advertising off.
  void RemoveAds();
  bool IsRemoveAds() const;

  // Banner. Without a banner these do nothing and log nothing.
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();

  // The interstitial rule, called once per completed level: one attempt per three calls,
  // counted in "ShowAds"; nothing while advertising is switched off.
  void ShowInterstital();
  void ShowVideoAd();

  // Rewarded ads of the first network.
  bool IsRewardedVideoAvailable() const;
  void ShowRewardAd(RewardCallback callback);

  // The video network.
  void InitializeVideoAds();
  void LoadVideoAd();
  void LoadVideoRWAd();
  void PlayVideoRWAd(VideoCompletionCallback callback);
  void ShowVideoRWAd();

  // Listener calls of the video network.
  virtual void OnInitializationComplete();
  virtual void OnInitializationFailed(const std::string& error, const std::string& message);
  virtual void OnVideoAdLoaded(const std::string& unitId);
  virtual void OnVideoAdFailedToLoad(const std::string& unitId, const std::string& error,
                                     const std::string& message);
  virtual void OnVideoAdShowFailure(const std::string& unitId, const std::string& error,
                                    const std::string& message);
  virtual void OnVideoAdShowStart(const std::string& unitId);
  virtual void OnVideoAdShowClick(const std::string& unitId);
  virtual void OnVideoAdShowComplete(const std::string& unitId, VideoShowCompletionState state);

 private:
  // Shows the video network's rewarded unit; nothing is ever ready in this build.
  void AskVideoNetworkToShow(const std::string& unitId);
};
