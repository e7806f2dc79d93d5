#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_records.h"
#include "platform/ads_sdk/banner_view.h"
#include "platform/ads_sdk/interstitial_ad.h"
#include "platform/ads_sdk/primary_network.h"
#include "platform/ads_sdk/rewarded_ad.h"
#include "platform/ads_sdk/video_initialization_listener.h"
#include "platform/ads_sdk/video_load_listener.h"
#include "platform/ads_sdk/video_network.h"
#include "platform/ads_sdk/video_show_listener.h"
#include "platform/core/component.h"

class VideoListenerForwarder;

// The game's one front to the two advertising networks: the first network's banner,
// interstitial and rewarded ad, the video network's interstitial and rewarded videos, the
// advertising switch, the interstitial rule and the routing of rewards. Nothing else in the
// game calls a network.
//
// One instance serves the run; it registers when created and survives scene changes. The
// scene connects the two networks (primaryNetwork, videoNetwork); without one, what would ask
// it does nothing.
//
// Threads: every operation runs on the main thread. The networks answer on threads of their
// own; each answer, event and reward is handed to the main thread (MainThreadQueue) before it
// touches AdsControl or the game, so it is heard at the start of a later frame. An event of an
// ad that AdsControl no longer holds is dropped.
//
// Rewards are paid once per showing: the caller's reward is stored with its showing before the
// showing is asked for and is used by the first report that it was earned (the first network's
// reward callback, or the video network's COMPLETED outcome of that very showing of the
// rewarded unit). A second or late report, a report for another unit, or one after the showing
// ended otherwise pays nothing. A second request while a showing is on its way (a double tap,
// before the network has opened it) is a request of its own: the first network's is refused
// while its rewarded ad is being shown, the video network's keeps its own reward and, refused
// by the network, changes nothing of the first.
class AdsControl : public engine::Component,
                   public engine::ads::VideoInitializationListener,
                   public engine::ads::VideoLoadListener,
                   public engine::ads::VideoShowListener {
  ENGINE_COMPONENT(AdsControl)
 public:
  // The network choice. Stored as a 32-bit integer; a value outside 0..2 selects no network.
  enum class ADS_TYPE : int32_t { PRIMARY = 0, VIDEO = 1, MEDIATION = 2 };

  using Reward = engine::ads::Reward;
  using VideoShowCompletionState = engine::ads::VideoShowCompletionState;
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
  std::string videoGameId;  // the game id the video network was initialised with
  ADS_TYPE currentAdsType = ADS_TYPE::PRIMARY;

  // The first network's ads in hand.
  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;

  // The callback of the latest PlayVideoRWAd; a shared do-nothing callback until then.
  VideoCompletionCallback OnRewardAdsComplete;

  // The networks, connected by the scene.
  std::shared_ptr<engine::ads::PrimaryNetwork> primaryNetwork;
  std::shared_ptr<engine::ads::VideoNetwork> videoNetwork;
  // The first calls that the deployment makes, once per run: the first rewarded-ad load once
  // the first network has initialised, and the video network's initialisation at start-up.
  // Without them no rewarded ad of that network is ever ready.
  bool loadRewardAdAfterInitialization = false;
  bool initializeVideoAdsAtStart = false;

  AdsControl();
  AdsControl(const AdsControl& other) = default;

  // Registers, or destroys this copy's object when another live instance is registered.
  void Awake() override;
  // Initialises the first network, chooses the video unit ids and switches banner and
  // interstitial advertising off (then, as configured, initialises the video network).
  void Start() override;

  // Advertising switch: "removeAds" = 1 turns banner and interstitial advertising off.
  void RemoveAds();
  bool IsRemoveAds() const;

  // The first network has initialised (the status is not inspected): the follow-up goes to the
  // main thread through the network's executor.
  void HandleInitCompleteAction(const engine::ads::InitializationStatus& status);

  // Banner. Without a banner, show, hide and destroy do nothing and log nothing.
  void CreateBannerView();
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();
  void ListenToAdEvents();

  // The first network's interstitial.
  void LoadInterstitialAd();
  void DestroyInterstitialAd();
  void RegisterEventHandlers(const std::shared_ptr<engine::ads::InterstitialAd>& ad);
  void ShowInterstitialAd();

  // The interstitial rule, called once per completed level: one attempt per three calls,
  // counted in "ShowAds"; nothing while advertising is switched off.
  void ShowInterstital();
  // The video network's interstitial video.
  void ShowVideoAd();

  // The first network's rewarded ad.
  void LoadRewardAd();
  void DestroyRewardAd();
  void RegisterEventHandlers(const std::shared_ptr<engine::ads::RewardedAd>& ad);
  // Shows the held rewarded ad; `callback` hears the reward, once, if the player earns it.
  // Refused ("not ready") while a showing of the held ad is still to report its reward.
  void ShowRewardAd(RewardCallback callback);
  bool IsRewardedVideoAvailable() const;

  // The video network.
  void InitializeVideoAds();
  void LoadVideoAd();
  void LoadVideoRWAd();
  // Shows the rewarded video; `callback` hears the outcome of that showing (see the class).
  void PlayVideoRWAd(VideoCompletionCallback callback);
  // Shows the rewarded video without a callback of its own: it pays nobody.
  void ShowVideoRWAd();

  // Listener calls of the video network, on the main thread.
  void OnInitializationComplete() override;
  void OnInitializationFailed(engine::ads::VideoInitializationError error,
                              const std::string& message) override;
  void OnVideoAdLoaded(const std::string& unitId) override;
  void OnVideoAdFailedToLoad(const std::string& unitId, engine::ads::VideoLoadError error,
                             const std::string& message) override;
  void OnVideoAdShowFailure(const std::string& unitId, engine::ads::VideoShowError error,
                            const std::string& message) override;
  void OnVideoAdShowStart(const std::string& unitId) override;
  void OnVideoAdShowClick(const std::string& unitId) override;
  // Reloads the unit of a COMPLETED showing; the rewarded unit's completion of the showing
  // that PlayVideoRWAd asked for also calls OnRewardAdsComplete, once.
  void OnVideoAdShowComplete(const std::string& unitId, VideoShowCompletionState state) override;

  // How the video network's showing number `show` ended (VideoListenerForwarder).
  void VideoShowEnded(uint64_t show, const std::string& unitId, VideoShowCompletionState state);
  void VideoShowFailed(uint64_t show, const std::string& unitId, engine::ads::VideoShowError error,
                       const std::string& message);

  // Whether a reward is waiting for its showing to report (for the state dump).
  bool rewardPending() const { return rewardShow_ != 0 || !rewardVideoShows_.empty(); }

 private:
  void AfterInitialization();
  void InterstitialLoaded(std::shared_ptr<engine::ads::InterstitialAd> ad,
                          std::optional<engine::ads::AdError> error);
  void RewardedLoaded(std::shared_ptr<engine::ads::RewardedAd> ad,
                      std::optional<engine::ads::AdError> error);
  void RewardEarned(uint64_t show, const Reward& reward);
  void RewardedClosed();
  void RewardedFailedToOpen(const engine::ads::AdError& error);
  // Asks the video network to show `unitId`; the showing gets its own number and listener.
  void ShowVideoUnit(const std::string& unitId, uint64_t show);
  std::shared_ptr<VideoListenerForwarder> Listener(uint64_t show);

  // The first network's rewarded showing whose reward is still to come (0: none), and the
  // callback that is to hear it.
  uint64_t rewardShow_ = 0;
  RewardCallback pendingReward_;
  // The video network's showings of the rewarded unit that PlayVideoRWAd asked for and whose
  // outcome is still to come, each with its unit and the callback that is to hear it.
  struct RewardVideoShow {
    uint64_t show = 0;
    std::string unitId;
    VideoCompletionCallback callback;
  };
  std::vector<RewardVideoShow> rewardVideoShows_;
  // The showing whose outcome is being heard right now (0: none).
  uint64_t endingVideoShow_ = 0;
  uint64_t lastShow_ = 0;  // numbers of showings of either network
};
