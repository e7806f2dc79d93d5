/*
 * Plays an ad network locally by turning loads, showings and their events into timed entries that
 * the runtime works off in Pump. The network owns one core with the settings, the runtime and the
 * record of its ads; ads hold that core weakly and turn inert once the network is gone. A load
 * first asks the settings whether it must fail, and otherwise schedules a state change for the
 * main thread and, behind it, the listener call for the callback thread. Full-screen ads share the
 * runtime's single presentation, whose end schedules the closing events.
 */
#include "platform/ads_sdk/placeholder_primary_network.h"

#include <atomic>
#include <utility>
#include <vector>

#include "platform/ads_sdk/placeholder_runtime.h"
#include "platform/ads_sdk/placeholder_stage.h"
#include "platform/core/main_thread_queue.h"

namespace engine::ads {
namespace {

const char kInterstitialTitle[] = "Stand-in for an interstitial ad";
const char kRewardedTitle[] = "Stand-in for a rewarded ad";
const char kBannerTitle[] = "Stand-in for a banner ad";

// The first two errors answer loads, the last three answer showings.
const AdError kNoUnit{1, "Invalid request: no ad unit id."};
const AdError kNoFill{3, "No fill."};
const AdError kAlreadyShown{4, "The ad has already been shown."};
const AdError kAnotherShowing{5, "Another ad is showing."};
const AdError kCannotShow{6, "The ad could not be shown."};
const AdValue kNothingPaid{0, "USD"};

std::string ResponseFor(const std::string& unitId) {
  return "placeholder ad for unit " + unitId + ", no network reached";
}

// An unset handler is normal, and calling an empty std::function would throw.
template <class Handler, class... Args>
void Raise(const Handler& handler, const Args&... args) {
  if (handler) handler(args...);
}

// Raises an event of an ad that is still there and not destroyed.
template <class Ad, class Member, class... Args>
void Deliver(const std::weak_ptr<Ad>& weak, Member handler, const Args&... args) {
  // The lock keeps the ad alive while its handler runs. Destruction is tested at delivery, not
  // when the event was scheduled, so Destroy also silences events already waiting.
  auto ad = weak.lock();
  if (ad && !ad->destroyed()) Raise((*ad).*handler, args...);
}

// What the network keeps of each ad it has handed out, for its state.
struct AdStatus {
  std::string unitId;
  bool loaded = false;
  bool spent = false;  // shown (full-screen ads are shown once)
  bool destroyed = false;
  bool Ready() const { return loaded && !spent && !destroyed; }
};

}  // namespace

// Entries in the runtime must not own the core: the core owns the runtime, so it would keep itself
// alive. They capture a plain pointer or a weak ad instead.
struct PlaceholderPrimaryNetwork::Core {
  Core(PlaceholderSettings s, PlaceholderStage& stage) : settings(std::move(s)), runtime(stage) {}

  // Whether the settings (or a missing unit id) decide how a load ends: then the failure is
  // scheduled (or nothing, for a load that is never answered) and true is returned. A banner
  // has no showing to fail, so SHOW_FAILS loads as usual.
  bool LoadFailure(const std::string& unitId, std::function<void(const AdError&)> fail) {
    // Tested before the settings, so an empty id gets its error at the next Pump even under
    // NEVER_READY.
    if (unitId.empty()) {
      runtime.Schedule(0, {}, [fail] { fail(kNoUnit); });
      return true;
    }
    switch (settings.failure) {
      case PlaceholderFailure::NEVER_READY:
        return true;
      case PlaceholderFailure::LOAD_FAILS:
        runtime.Schedule(settings.loadSeconds, {}, [fail] { fail(kNoFill); });
        return true;
      case PlaceholderFailure::NONE:
      case PlaceholderFailure::SHOW_FAILS:
        break;
    }
    return false;
  }

  // Dropping expired entries on each addition keeps the list from growing with every ad ever
  // loaded.
  void Track(const std::shared_ptr<AdStatus>& status) {
    std::erase_if(ads, [](const std::weak_ptr<AdStatus>& w) { return w.expired(); });
    ads.push_back(status);
  }

  PlaceholderSettings settings;
  PlaceholderRuntime runtime;
  std::atomic<bool> initialized{false};
  std::atomic<bool> iosAppPause{false};
  // This and the list below have no lock, so they may be touched on the main thread only.
  std::string showingUnit;
  std::vector<std::weak_ptr<AdStatus>> ads;
};

namespace {

using Core = PlaceholderPrimaryNetwork::Core;

// A banner can be loaded again and again. Its place on the stage follows from three conditions,
// loaded, visible and not destroyed, which Appear tests together, so Show and the end of a load
// may come in either order.
class PlaceholderBanner : public BannerView,
                          public std::enable_shared_from_this<PlaceholderBanner> {
 public:
  PlaceholderBanner(const std::shared_ptr<Core>& core, std::string unitId, AdSize size,
                    AdPosition position)
      : core_(core), status_(std::make_shared<AdStatus>()), size_(size), position_(position) {
    status_->unitId = std::move(unitId);
    // Tracked from creation, so State lists the unit as not ready before its first load. Nothing
    // can be scheduled here, as weak_from_this is still empty inside a constructor.
    core->Track(status_);
  }

  void LoadAd(const AdRequest&) override {
    auto core = core_.lock();
    if (!core || status_->destroyed) return;
    std::weak_ptr<PlaceholderBanner> weak = weak_from_this();
    // A failed reload leaves loaded as it was, so an earlier ad stays on the stage.
    if (core->LoadFailure(status_->unitId, [weak](const AdError& error) {
          Deliver(weak, &BannerView::onLoadFailed, error);
        })) {
      return;
    }
    core->runtime.Schedule(
        core->settings.loadSeconds,
        [weak] {
          if (auto self = weak.lock(); self && !self->status_->destroyed) self->Loaded();
        },
        [weak] { Deliver(weak, &BannerView::onLoaded); });
  }

  void Show() override {
    if (status_->destroyed) return;
    visible_ = true;
    Appear();
  }

  void Hide() override {
    visible_ = false;
    Disappear();
  }

  void Destroy() override {
    status_->destroyed = true;
    Disappear();
  }

  std::string ResponseDescription() const override { return response_; }
  bool destroyed() const { return status_->destroyed; }

 private:
  // Runs inside Pump after the due entries were taken out, so the impression that Appear schedules
  // waits for a later Pump and onLoaded comes first.
  void Loaded() {
    status_->loaded = true;
    response_ = ResponseFor(status_->unitId);
    impressed_ = false;  // each new ad makes its own impression
    Appear();
  }

  // On the stage when loaded and not hidden; the first appearance of each ad is its impression.
  void Appear() {
    auto core = core_.lock();
    if (!core || !visible_ || !status_->loaded || status_->destroyed) return;
    // Every appearance gets a new token, even when the strip is already up, and only the latest
    // one can hide it.
    stageToken_ = core->runtime.ShowBanner({status_->unitId, size_, position_, kBannerTitle});
    // An ad loaded while hidden makes its impression at the first Show; hiding and showing it
    // again adds none.
    if (impressed_) return;
    impressed_ = true;
    std::weak_ptr<PlaceholderBanner> weak = weak_from_this();
    core->runtime.Schedule(0, {}, [weak] {
      Deliver(weak, &AdEventHandlers::onImpressionRecorded);
      Deliver(weak, &AdEventHandlers::onPaid, kNothingPaid);
    });
  }

  void Disappear() {
    // With the core gone there is nothing to hide: the runtime's destructor has already taken its
    // banner away.
    if (auto core = core_.lock()) core->runtime.HideBanner(stageToken_);
    stageToken_ = 0;
  }

  std::weak_ptr<Core> core_;
  std::shared_ptr<AdStatus> status_;
  AdSize size_;
  AdPosition position_;
  bool visible_ = true;  // a banner shows from its creation on, once an ad is there
  bool impressed_ = false;
  int stageToken_ = 0;
  std::string response_;
};

// The mechanics that the interstitial and the rewarded ad share.
template <class Base>
class PlaceholderFullScreen : public Base,
                              public std::enable_shared_from_this<PlaceholderFullScreen<Base>> {
 public:
  PlaceholderFullScreen(const std::shared_ptr<Core>& core, std::string unitId, PlaceholderKind kind)
      : core_(core), status_(std::make_shared<AdStatus>()), kind_(kind) {
    status_->unitId = std::move(unitId);
  }

  // Called on the main thread when the load answers with this ad.
  void Loaded(Core& core) {
    // Tracking waits until the load answers, so State does not list a full-screen ad that is still
    // loading.
    status_->loaded = true;
    core.Track(status_);
  }

  bool CanShowAd() const override { return status_->Ready(); }

  void Destroy() override {
    if (status_->destroyed) return;
    status_->destroyed = true;
    auto core = core_.lock();
    // Dismiss closes whatever this network has in front, so without the presenting_ test an idle
    // ad would close another ad's placeholder. It does not run the end callback, which is why
    // showingUnit is cleared here too.
    if (core && presenting_) {
      core->runtime.Dismiss();
      core->showingUnit.clear();
    }
    presenting_ = false;
  }

  std::string ResponseDescription() const override {
    return status_->loaded ? ResponseFor(status_->unitId) : std::string();
  }
  bool destroyed() const { return status_->destroyed; }

 protected:
  using Weak = std::weak_ptr<PlaceholderFullScreen>;

  // Shows the placeholder; a reward callback makes it a rewarded showing.
  void Present(RewardedAd::RewardCallback onReward) {
    auto core = core_.lock();
    if (!core || status_->destroyed) return;
    Weak weak = this->weak_from_this();
    auto fail = [&](const AdError& error) {
      core->runtime.Schedule(
          0, {}, [weak, error] { Deliver(weak, &FullScreenAd::onFullScreenContentFailed, error); });
    };
    if (status_->spent) return fail(kAlreadyShown);
    if (core->settings.failure == PlaceholderFailure::SHOW_FAILS) return fail(kCannotShow);
    bool rewarded = kind_ == PlaceholderKind::REWARDED;
    // With the default settings a rewarded ad shown at 10 s ends by itself at 40 s with completed
    // true, and an interstitial at 15 s. Closing the rewarded one at 20 s gives completed false.
    FullScreenPlaceholder placeholder{
        kind_, status_->unitId, rewarded ? kRewardedTitle : kInterstitialTitle,
        rewarded ? core->settings.rewardedSeconds : core->settings.interstitialSeconds};
    Core* owner = core.get();  // the end runs inside the core's own runtime
    bool opened = core->runtime.Present(placeholder, [weak, owner, onReward](bool completed) {
      auto self = weak.lock();
      if (!self) return;
      self->presenting_ = false;
      owner->showingUnit.clear();
      // The reward comes before the closed event, so a listener that acts on closing already knows
      // of it. An interstitial passes no reward callback and goes straight to closed.
      owner->runtime.Schedule(0, {}, [weak, onReward, completed] {
        auto ad = weak.lock();
        if (!ad || ad->destroyed()) return;
        if (completed && onReward) onReward(Reward{"reward", 1});
        Raise(ad->onFullScreenContentClosed);
      });
    });
    if (!opened) return fail(kAnotherShowing);
    // Spent only once the placeholder has really opened; a second Show during the showing then
    // fails as already shown.
    status_->spent = true;
    presenting_ = true;
    core->showingUnit = status_->unitId;
    // Each delivery checks the ad anew, so a handler that destroys it stops the events after it.
    // The closing events are scheduled later and keep their place behind these.
    core->runtime.Schedule(0, {}, [weak] {
      Deliver(weak, &AdEventHandlers::onFullScreenContentOpened);
      Deliver(weak, &AdEventHandlers::onImpressionRecorded);
      Deliver(weak, &AdEventHandlers::onPaid, kNothingPaid);
    });
  }

 private:
  std::weak_ptr<Core> core_;
  std::shared_ptr<AdStatus> status_;
  PlaceholderKind kind_;
  bool presenting_ = false;
};

class PlaceholderInterstitial : public PlaceholderFullScreen<InterstitialAd> {
 public:
  PlaceholderInterstitial(const std::shared_ptr<Core>& core, std::string unitId)
      : PlaceholderFullScreen(core, std::move(unitId), PlaceholderKind::INTERSTITIAL) {}
  void Show() override { Present(nullptr); }
};

class PlaceholderRewarded : public PlaceholderFullScreen<RewardedAd> {
 public:
  PlaceholderRewarded(const std::shared_ptr<Core>& core, std::string unitId)
      : PlaceholderFullScreen(core, std::move(unitId), PlaceholderKind::REWARDED) {}
  void Show(RewardCallback onUserEarnedReward) override { Present(std::move(onUserEarnedReward)); }
};

// Both full-screen formats load alike: an ad after the load delay, or what the settings say.
template <class Ad, class Callback>
void LoadFullScreen(const std::shared_ptr<Core>& core, const std::string& unitId,
                    Callback callback) {
  // Without a callback nobody could receive the ad, so no load starts.
  if (!callback) return;
  if (core->LoadFailure(unitId, [callback](const AdError& error) { callback(nullptr, error); })) {
    return;
  }
  // The ad exists from the request on but is not ready until Loaded has run. Both entries share
  // ownership of it; afterwards it lives only as long as the game keeps what the callback handed
  // over.
  auto ad = std::make_shared<Ad>(core, unitId);
  Core* owner = core.get();
  core->runtime.Schedule(
      core->settings.loadSeconds, [ad, owner] { ad->Loaded(*owner); },
      [ad, callback] { callback(ad, std::nullopt); });
}

}  // namespace

PlaceholderPrimaryNetwork::PlaceholderPrimaryNetwork(PlaceholderSettings settings,
                                                     PlaceholderStage& stage)
    : core_(std::make_shared<Core>(std::move(settings), stage)) {}

// Releasing the core drops the answers still waiting without calling them and closes the
// placeholder in front without its end callback.
PlaceholderPrimaryNetwork::~PlaceholderPrimaryNetwork() = default;

void PlaceholderPrimaryNetwork::SetIosAppPauseOnBackground(bool pause) {
  core_->iosAppPause = pause;
}

bool PlaceholderPrimaryNetwork::iosAppPauseOnBackground() const { return core_->iosAppPause; }

void PlaceholderPrimaryNetwork::Initialize(InitializationCallback onComplete) {
  // A plain pointer suffices because the entry sits in the core's own runtime. The flag is set on
  // the main thread before the callback is delivered, so a listener already finds the network
  // initialized.
  Core* core = core_.get();
  core_->runtime.Schedule(
      core_->settings.initializeSeconds, [core] { core->initialized = true; },
      [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(InitializationStatus{"placeholder network, nothing to adapt"});
      });
}

void PlaceholderPrimaryNetwork::RunOnMainThread(std::function<void()> action) {
  // Goes to the engine's queue and not through the runtime, so it does not wait for this network's
  // Pump.
  MainThreadQueue::Main().Post(std::move(action));
}

std::shared_ptr<BannerView> PlaceholderPrimaryNetwork::CreateBannerView(const std::string& unitId,
                                                                        AdSize size,
                                                                        AdPosition position) {
  // Must be made as a shared pointer, or weak_from_this stays empty and no event reaches the
  // listeners.
  return std::make_shared<PlaceholderBanner>(core_, unitId, size, position);
}

void PlaceholderPrimaryNetwork::LoadInterstitialAd(const std::string& unitId, const AdRequest&,
                                                   InterstitialLoadCallback callback) {
  LoadFullScreen<PlaceholderInterstitial>(core_, unitId, std::move(callback));
}

void PlaceholderPrimaryNetwork::LoadRewardedAd(const std::string& unitId, const AdRequest&,
                                               RewardedLoadCallback callback) {
  LoadFullScreen<PlaceholderRewarded>(core_, unitId, std::move(callback));
}

void PlaceholderPrimaryNetwork::Pump() { core_->runtime.Pump(); }
FrameNeed PlaceholderPrimaryNetwork::NextFrameNeed() const {
  return core_->runtime.NextFrameNeed();
}

PlaceholderNetworkState PlaceholderPrimaryNetwork::State() const {
  PlaceholderNetworkState state;
  state.initialized = core_->initialized;
  for (const auto& w : core_->ads) {
    if (auto status = w.lock()) {
      // The lookup adds the unit as false, so one with only spent ads is still listed. Several ads
      // of a unit are joined by or: one spent and one fresh give true.
      bool& ready = state.ready[status->unitId];
      ready = ready || status->Ready();
    }
  }
  state.showingUnit = core_->showingUnit;
  return state;
}

}  // namespace engine::ads
