#include "ads/ads_control.h"

#include <utility>

#include "ads/on_main_thread.h"
#include "ads/video_listener_forwarder.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/singleton.h"

using engine::Log;
using engine::PlayerPrefs;
namespace sdk = engine::ads;

engine::Ref<AdsControl> AdsControl::instance;

namespace {

// Stands in for a missing callback, because OnVideoAdShowComplete calls its copy without a test
// and calling an empty std::function throws.
const AdsControl::VideoCompletionCallback& DoNothingCompletion() {
  static const AdsControl::VideoCompletionCallback fn = [](const std::string&,
                                                           AdsControl::VideoShowCompletionState) {};
  return fn;
}

// An ad's events as AdsControl hears them: on the main thread, and only while AdsControl lives
// and still holds that very ad in `slot` (an event of an ad it has let go is dropped). Copied
// into the ad's handlers, which the network calls on its own thread.
template <class Ad>
struct HeldAd {
  engine::Ref<AdsControl> control;
  // Weak because copies of this record are stored in the ad's own handlers; a shared pointer here
  // would make the ad keep itself alive.
  std::weak_ptr<Ad> ad;
  // Names the AdsControl member that holds this kind of ad, so one template serves the banner, the
  // interstitial and the rewarded ad.
  std::shared_ptr<Ad> AdsControl::*slot;

  template <class Call>
  void Post(Call call) const {
    // The members are copied into the queued call because this record may be gone by the time it
    // runs.
    OnMainThread(control, [ad = ad, slot = slot, call = std::move(call)](AdsControl& ads) {
      std::shared_ptr<Ad> held = ad.lock();
      // The locked pointer also keeps the ad object alive during the call, which matters when the
      // call empties the slot, as the reload after a close does. If ad A was replaced by B, a late
      // event of A finds B in the slot and is dropped.
      if (held && ads.*slot == held) call(ads);
    });
  }
  // A handler that only logs `text`.
  std::function<void()> Logs(std::string text) const {
    // Captures a copy of the record, since the original is a local of the method that registers
    // the handlers. The text is copied again for each event, so the handler can fire more than
    // once.
    return [held = *this, text = std::move(text)] {
      held.Post([text](AdsControl&) { Log::Info(text); });
    };
  }
  std::function<void(const sdk::AdError&)> LogsError(std::string text) const {
    return [held = *this, text = std::move(text)](const sdk::AdError& error) {
      held.Post([text, error](AdsControl&) { Log::Error(text + error.ToString()); });
    };
  }
};

// The events that every format only logs: paid, impression recorded, clicked and full-screen
// content opened, for the ad the network calls `name` in its lines.
template <class Ad>
void LogCommonEvents(sdk::AdEventHandlers& events, const HeldAd<Ad>& held,
                     const std::string& name) {
  // The handlers for closing and for failing are left to the callers, because those differ between
  // the formats.
  events.onPaid = [held, name](const sdk::AdValue& value) {
    held.Post([name, value](AdsControl&) {
      Log::Info(name + " paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
    });
  };
  events.onImpressionRecorded = held.Logs(name + " recorded an impression.");
  events.onClicked = held.Logs(name + " was clicked.");
  events.onFullScreenContentOpened = held.Logs(name + " full screen content opened.");
}

// Logs a full-screen load answer of the first network, for the format its lines call `kind`
// ("Interstitial", "Rewarded"); true when it brought an ad to hold.
bool AcceptLoadAnswer(const std::shared_ptr<sdk::FullScreenAd>& ad,
                      const std::optional<sdk::AdError>& error, const std::string& kind) {
  // The error is tested first, so an answer that carries both an error and an ad counts as failed
  // and its ad is not held.
  if (error) {
    Log::Error(kind + " ad failed to load an ad with error : " + error->ToString());
    return false;
  }
  if (!ad) {
    Log::Error("Unexpected error: " + kind + " load event fired with null ad and null error.");
    return false;
  }
  Log::Info(kind + " ad loaded with response : " + ad->ResponseDescription());
  return true;
}

}  // namespace

AdsControl::AdsControl() : OnRewardAdsComplete(DoNothingCompletion()) {}

void AdsControl::Awake() {
  // A copy stands down only for a live, different instance.
  engine::ClaimSingleton(instance, this);
}

void AdsControl::Start() {
  // Keeps an instance that is not the registered one from starting the networks or writing the
  // advertising switch.
  if (instance.get() != this) return;
  if (primaryNetwork) {
    primaryNetwork->SetIosAppPauseOnBackground(true);
    // The answer may arrive after this object is destroyed, so the callback carries a Ref that can
    // be tested instead of a bare this.
    engine::Ref<AdsControl> self = this;
    primaryNetwork->Initialize([self](const sdk::InitializationStatus& status) {
      OnMainThread(self, [status](AdsControl& ads) { ads.HandleInitCompleteAction(status); });
    });
  }
  // The unit ids have to be set before InitializeVideoAds, because the loads that follow a
  // successful initialisation read them.
  adVideoUnitId = androidVideoAdUnitId;  // this build never runs on iOS
  adVideoRWUnitId = androidVideoRWAdUnitId;
  // The first network's answer is queued for a later frame, so AfterInitialization reads the
  // switch after it has been set here.
  RemoveAds();
  if (initializeVideoAdsAtStart) InitializeVideoAds();
}

// --- the advertising switch and the first network's start -----------------------------------

void AdsControl::RemoveAds() {
  // Hiding comes before destroying because DestroyBannerAd clears bannerView, after which
  // HideBannerAd would do nothing. An interstitial already in hand is kept; ShowInterstital checks
  // the switch before using it.
  PlayerPrefs::SetInt("removeAds", 1);
  HideBannerAd();
  DestroyBannerAd();
}

bool AdsControl::IsRemoveAds() const {
  // A missing key, or a stored value other than 1, leaves advertising on.
  return PlayerPrefs::HasKey("removeAds") && PlayerPrefs::GetInt("removeAds") == 1;
}

void AdsControl::HandleInitCompleteAction(const sdk::InitializationStatus&) {
  Log::Info("Initialization complete.");
  if (!primaryNetwork) return;
  engine::Ref<AdsControl> self = this;
  primaryNetwork->RunOnMainThread([self] {
    // The Ref is read again here because the object may have been destroyed while the call waited
    // in the network's executor.
    if (AdsControl* ads = self.get()) ads->AfterInitialization();
  });
}

void AdsControl::AfterInitialization() {
  if (!IsRemoveAds()) {
    LoadBannerAd();
    LoadInterstitialAd();
  }
  // The deployment's first rewarded load: rewarded ads do not heed the advertising switch.
  if (loadRewardAdAfterInitialization) LoadRewardAd();
}

// --- banner ----------------------------------------------------------------------------------

void AdsControl::CreateBannerView() {
  Log::Info("Creating banner view.");
  // Assigning over an existing view would drop it without a call to Destroy. The old view goes
  // even when no network is connected to make a new one.
  if (bannerView) DestroyBannerAd();
  if (!primaryNetwork) return;
  bannerView = primaryNetwork->CreateBannerView(Android_Banner_Key, sdk::AdSize::Banner(),
                                                sdk::AdPosition::BOTTOM);
  if (!bannerView) return;
  // The handlers are attached before LoadBannerAd asks for an ad, so the first answer already
  // finds them.
  ListenToAdEvents();
  Log::Info("Banner view created.");
}

void AdsControl::LoadBannerAd() {
  // An existing view is reused for the next load. The second test covers a missing network and a
  // network that returned no view.
  if (!bannerView) CreateBannerView();
  if (!bannerView) return;
  sdk::AdRequest request;
  Log::Info("Loading banner ad.");
  bannerView->LoadAd(request);
}

void AdsControl::ShowBannerAd() {
  if (!bannerView) return;
  Log::Info("Showing banner view.");
  bannerView->Show();
}

void AdsControl::HideBannerAd() {
  if (!bannerView) return;
  Log::Info("Hiding banner view.");
  bannerView->Hide();
}

void AdsControl::DestroyBannerAd() {
  if (!bannerView) return;
  Log::Info("Destroying banner view.");
  bannerView->Destroy();
  // Once the slot is empty, events of this view that are still queued fail HeldAd's comparison and
  // are dropped.
  bannerView = nullptr;
}

void AdsControl::ListenToAdEvents() {
  if (!bannerView) return;
  // Ties the handlers to the view held at this moment, so this has to run again for every new
  // view.
  HeldAd<sdk::BannerView> held{this, bannerView, &AdsControl::bannerView};
  bannerView->onLoaded = [held] {
    // The slot was just found equal to a live ad, so bannerView can be used here without a null
    // test.
    held.Post([](AdsControl& ads) {
      Log::Info("Banner view loaded an ad with response : " +
                ads.bannerView->ResponseDescription());
      // A banner shows as soon as its ad arrives, also after HideBannerAd.
      ads.ShowBannerAd();
    });
  };
  bannerView->onLoadFailed = held.LogsError("Banner view failed to load an ad with error : ");
  LogCommonEvents(*bannerView, held, "Banner view");
  bannerView->onFullScreenContentClosed = held.Logs("Banner view full screen content closed.");
}

// --- the first network's interstitial --------------------------------------------------------

void AdsControl::LoadInterstitialAd() {
  // The old ad is given up before the new one is requested, so no interstitial is ready until an
  // answer brings one, and a failed load leaves none from before.
  if (interstitialAd) DestroyInterstitialAd();
  Log::Info("Loading interstitial ad.");
  if (!primaryNetwork) return;
  engine::Ref<AdsControl> self = this;
  primaryNetwork->LoadInterstitialAd(
      Android_Interestital_Key, sdk::AdRequest{},
      [self](std::shared_ptr<sdk::InterstitialAd> ad, std::optional<sdk::AdError> error) {
        // The queued call owns a share of the ad, which keeps it alive until the main thread
        // stores it.
        OnMainThread(self, [ad, error](AdsControl& ads) { ads.InterstitialLoaded(ad, error); });
      });
}

void AdsControl::InterstitialLoaded(std::shared_ptr<sdk::InterstitialAd> ad,
                                    std::optional<sdk::AdError> error) {
  if (!AcceptLoadAnswer(ad, error, "Interstitial")) return;
  interstitialAd = std::move(ad);
  // The member is passed because the parameter is empty after the move. The slot has to be filled
  // before events are heard, or HeldAd would drop them.
  RegisterEventHandlers(interstitialAd);
}

void AdsControl::RegisterEventHandlers(const std::shared_ptr<sdk::InterstitialAd>& ad) {
  if (!ad) return;
  HeldAd<sdk::InterstitialAd> held{this, ad, &AdsControl::interstitialAd};
  LogCommonEvents(*ad, held, "Interstitial ad");
  ad->onFullScreenContentClosed = [held] {
    held.Post([](AdsControl& ads) {
      Log::Info("Interstitial ad full screen content closed.");
      ads.LoadInterstitialAd();  // destroys the shown ad and asks for the next
    });
  };
  ad->onFullScreenContentFailed =
      held.LogsError("Interstitial ad failed to open full screen content with error : ");
}

void AdsControl::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  Log::Info("Destroying interstitial ad.");
  interstitialAd->Destroy();
  interstitialAd = nullptr;
}

void AdsControl::ShowInterstitialAd() {
  if (!interstitialAd || !interstitialAd->CanShowAd()) {
    Log::Error("Interstitial ad is not ready yet.");
    return;
  }
  Log::Info("Showing interstitial ad.");
  interstitialAd->Show();
}

// --- the interstitial rule -------------------------------------------------------------------

void AdsControl::ShowInterstital() {
  // Checked before the counter, so calls made while advertising is off do not move the count.
  if (IsRemoveAds()) return;
  int shown = PlayerPrefs::GetInt("ShowAds");
  // With a stored count of 0, the first call writes 1 and returns, the second writes 2 and
  // returns, and the third finds 2, resets to 0 and makes the attempt.
  if (shown <= 1) {
    PlayerPrefs::SetInt("ShowAds", shown + 1);
    return;
  }
  // The reset comes before the ad is known to be ready, so an attempt that shows nothing still
  // uses up its turn.
  PlayerPrefs::SetInt("ShowAds", 0);
  const bool interstitialReady = interstitialAd && interstitialAd->CanShowAd();
  switch (currentAdsType) {
    case ADS_TYPE::PRIMARY:
      if (interstitialReady) interstitialAd->Show();
      break;
    case ADS_TYPE::VIDEO:
      ShowVideoAd();
      break;
    // Falls back to the video network when the first network has no ad ready; PRIMARY has no such
    // fallback.
    case ADS_TYPE::MEDIATION:
      if (interstitialReady) {
        interstitialAd->Show();
      } else {
        ShowVideoAd();
      }
      break;
    default:
      break;
  }
}

void AdsControl::ShowVideoAd() {
  Log::Info("Showing Ad: " + adVideoUnitId);
  // The fresh number is not stored in rewardVideoShow_, so the outcome of this video cannot be
  // taken for that of a waiting rewarded showing.
  ShowVideoUnit(adVideoUnitId, ++lastShow_);
}

// --- the first network's rewarded ad ---------------------------------------------------------

void AdsControl::LoadRewardAd() {
  if (rewardedAd) DestroyRewardAd();
  Log::Info("Loading rewarded ad.");
  if (!primaryNetwork) return;
  engine::Ref<AdsControl> self = this;
  primaryNetwork->LoadRewardedAd(
      Android_RW_Key, sdk::AdRequest{},
      [self](std::shared_ptr<sdk::RewardedAd> ad, std::optional<sdk::AdError> error) {
        OnMainThread(self, [ad, error](AdsControl& ads) { ads.RewardedLoaded(ad, error); });
      });
}

void AdsControl::RewardedLoaded(std::shared_ptr<sdk::RewardedAd> ad,
                                std::optional<sdk::AdError> error) {
  if (!AcceptLoadAnswer(ad, error, "Rewarded")) return;
  rewardedAd = std::move(ad);
  // As with the interstitial, the slot is filled first and the member is passed, because the
  // parameter has been moved from.
  RegisterEventHandlers(rewardedAd);
}

void AdsControl::RegisterEventHandlers(const std::shared_ptr<sdk::RewardedAd>& ad) {
  if (!ad) return;
  HeldAd<sdk::RewardedAd> held{this, ad, &AdsControl::rewardedAd};
  LogCommonEvents(*ad, held, "Rewarded ad");
  ad->onFullScreenContentClosed = [held] {
    held.Post([](AdsControl& ads) { ads.RewardedClosed(); });
  };
  ad->onFullScreenContentFailed = [held](const sdk::AdError& error) {
    held.Post([error](AdsControl& ads) { ads.RewardedFailedToOpen(error); });
  };
}

void AdsControl::RewardedClosed() {
  Log::Info("Rewarded ad full screen content closed.");
  // The showing is over: a reward reported after it pays nothing.
  rewardShow_ = 0;
  pendingReward_ = nullptr;
  LoadRewardAd();  // destroys the shown ad and asks for the next
}

void AdsControl::RewardedFailedToOpen(const sdk::AdError& error) {
  Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
  // Ends the wait, so rewardPending stops counting this showing and the caller's callback is
  // released uncalled.
  rewardShow_ = 0;
  pendingReward_ = nullptr;
}

void AdsControl::DestroyRewardAd() {
  if (!rewardedAd) return;
  Log::Info("Destroying rewarded ad.");
  rewardedAd->Destroy();
  rewardedAd = nullptr;
  // The ad's showing is over with it: nothing of it is heard any more.
  rewardShow_ = 0;
  pendingReward_ = nullptr;
}

void AdsControl::ShowRewardAd(RewardCallback callback) {
  // A showing of the held ad still to report keeps its reward: a second request (a double tap
  // before the network has opened the first) is not passed on, as the network's refusal of it
  // could not be told from the first showing's failure.
  if (!IsRewardedVideoAvailable() || rewardShow_ != 0) {
    Log::Error("Rewarded ad is not ready yet.");
    return;
  }
  Log::Info("Showing rewarded ad.");
  // Stored before the showing is asked for; the first reward of this showing takes it.
  const uint64_t show = ++lastShow_;
  rewardShow_ = show;
  pendingReward_ = std::move(callback);
  engine::Ref<AdsControl> self = this;
  rewardedAd->Show([self, show](const Reward& reward) {
    OnMainThread(self, [show, reward](AdsControl& ads) { ads.RewardEarned(show, reward); });
  });
}

void AdsControl::RewardEarned(uint64_t show, const Reward& reward) {
  // The test for 0 is needed because rewardShow_ is 0 while nothing waits, and the two would
  // match. If showing 7 reports twice, the first report sets rewardShow_ to 0 and the second, 7
  // against 0, returns here.
  if (show != rewardShow_ || show == 0) return;
  rewardShow_ = 0;
  // The number and the stored callback are cleared before the call, so a callback that starts
  // another rewarded showing does not have its new state wiped afterwards. The explicit null is
  // needed because a moved-from std::function has an unspecified value.
  RewardCallback callback = std::move(pendingReward_);
  pendingReward_ = nullptr;
  if (callback) callback(reward);
}

bool AdsControl::IsRewardedVideoAvailable() const { return rewardedAd && rewardedAd->CanShowAd(); }

// --- the video network -----------------------------------------------------------------------

std::shared_ptr<VideoListenerForwarder> AdsControl::Listener(uint64_t show) {
  // Each request gets its own listener, so the number inside it stays fixed. Initialisation and
  // loads pass 0, as they belong to no showing.
  return std::make_shared<VideoListenerForwarder>(this, show);
}

void AdsControl::InitializeVideoAds() {
  videoGameId = androidVideoGameId;
  if (!videoNetwork) return;
  // An already initialised network is not started a second time.
  if (!videoNetwork->IsInitialized() && videoNetwork->IsSupported()) {
    videoNetwork->Initialize(videoGameId, testMode, Listener(0));
  }
}

void AdsControl::LoadVideoAd() {
  Log::Info("Loading Ad: " + adVideoUnitId);
  if (videoNetwork) videoNetwork->Load(adVideoUnitId, Listener(0));
}

void AdsControl::LoadVideoRWAd() {
  Log::Info("Loading Ad: " + adVideoRWUnitId);
  if (videoNetwork) videoNetwork->Load(adVideoRWUnitId, Listener(0));
}

void AdsControl::PlayVideoRWAd(VideoCompletionCallback callback) {
  // Stored with the showing before it is asked for: its outcome may come at any time after,
  // also after a later request.
  OnRewardAdsComplete = callback ? std::move(callback) : DoNothingCompletion();
  const uint64_t show = ++lastShow_;
  rewardVideoShows_.push_back({show, adVideoRWUnitId, OnRewardAdsComplete});
  ShowVideoUnit(adVideoRWUnitId, show);
}

// The number is not recorded as waiting, so a completed showing reloads the unit but calls nobody.
// A showing started earlier by PlayVideoRWAd keeps its own number and can still pay.
void AdsControl::ShowVideoRWAd() { ShowVideoUnit(adVideoRWUnitId, ++lastShow_); }

void AdsControl::ShowVideoUnit(const std::string& unitId, uint64_t show) {
  if (videoNetwork) videoNetwork->Show(unitId, Listener(show));
}

void AdsControl::OnInitializationComplete() {
  Log::Info("Video ads initialization complete.");
  // Both loads wait for this answer, so each unit is requested once the network reports that it is
  // ready.
  LoadVideoAd();
  LoadVideoRWAd();
}

void AdsControl::OnInitializationFailed(sdk::VideoInitializationError error,
                                        const std::string& message) {
  Log::Info("Video ads initialization failed: " + std::string(sdk::Name(error)) + " - " + message);
}

void AdsControl::OnVideoAdLoaded(const std::string& unitId) { Log::Info("Ad Loaded: " + unitId); }

void AdsControl::OnVideoAdFailedToLoad(const std::string& unitId, sdk::VideoLoadError error,
                                       const std::string& message) {
  Log::Info("Error loading Ad Unit: " + unitId + " - " + std::string(sdk::Name(error)) + " - " +
            message);
}

void AdsControl::OnVideoAdShowFailure(const std::string& unitId, sdk::VideoShowError error,
                                      const std::string& message) {
  Log::Info("Error showing Ad Unit " + unitId + ": " + std::string(sdk::Name(error)) + " - " +
            message);
}

void AdsControl::OnVideoAdShowStart(const std::string&) {}
void AdsControl::OnVideoAdShowClick(const std::string&) {}

void AdsControl::VideoShowEnded(uint64_t show, const std::string& unitId,
                                VideoShowCompletionState state) {
  // OnVideoAdShowComplete has the listener interface's fixed signature, so the number reaches it
  // through endingVideoShow_. The previous value is put back afterwards, which leaves an enclosing
  // call's number intact and returns to 0 at the outermost one.
  const uint64_t outer = endingVideoShow_;
  endingVideoShow_ = show;
  OnVideoAdShowComplete(unitId, state);
  endingVideoShow_ = outer;
}

void AdsControl::VideoShowFailed(uint64_t show, const std::string& unitId,
                                 sdk::VideoShowError error, const std::string& message) {
  // Only that showing's reward goes: the others are still to report.
  std::erase_if(rewardVideoShows_, [&](const RewardVideoShow& r) {
    return show != 0 && r.show == show && r.unitId == unitId;
  });
  OnVideoAdShowFailure(unitId, error, message);
}

void AdsControl::OnVideoAdShowComplete(const std::string& unitId, VideoShowCompletionState state) {
  // The outcome of a showing that PlayVideoRWAd asked for ends its wait, whatever it is: a
  // second or late one, or one for another unit, finds nothing to pay.
  VideoCompletionCallback callback;
  for (auto it = rewardVideoShows_.begin(); it != rewardVideoShows_.end(); ++it) {
    if (endingVideoShow_ != 0 && it->show == endingVideoShow_ && it->unitId == unitId) {
      callback = std::move(it->callback);
      rewardVideoShows_.erase(it);
      break;
    }
  }
  if (state != VideoShowCompletionState::COMPLETED) return;
  if (unitId == adVideoRWUnitId) {
    LoadVideoRWAd();
    // The callback of that very showing, taken out first: it may start another video.
    if (callback) callback(unitId, state);
  }
  if (unitId == adVideoUnitId) LoadVideoAd();
}
