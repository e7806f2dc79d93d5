/*
 * Plays a video ad network from settings alone, turning each request into answers queued on the
 * runtime. Initialize must have taken effect in a Pump before Load gets past its first check, and
 * a load must have come due before Show can open anything. Each answer changes the network's state
 * in its main-thread half and calls the listener in the other half. Show hands the runtime an end
 * handler that clears the showing unit and queues the final result.
 */
#include "platform/ads_sdk/placeholder_video_network.h"

#include <utility>

namespace engine::ads {
namespace {
const char kInterstitialTitle[] = "Stand-in for an interstitial video ad";
const char kRewardedTitle[] = "Stand-in for a rewarded video ad";
const char kNotInitialized[] = "The video network is not initialised.";
}  // namespace

PlaceholderVideoNetwork::PlaceholderVideoNetwork(VideoPlaceholderSettings settings,
                                                 PlaceholderStage& stage)
    : settings_(std::move(settings)), runtime_(stage) {
  // Each configured unit starts as not ready, so State lists it even before its first load. The
  // loop reads settings_ because the parameter has been moved from.
  for (const auto& [unitId, kind] : settings_.units) ready_[unitId] = false;
}

PlaceholderVideoNetwork::~PlaceholderVideoNetwork() = default;

void PlaceholderVideoNetwork::Initialize(const std::string& gameId, bool testMode,
                                         std::shared_ptr<VideoInitializationListener> listener) {
  // Without a listener the request is dropped entirely, so the network does not become initialised
  // either.
  if (!listener) return;
  // The helper borrows the locals by reference but runs within this call; the queued lambda
  // outlives the call and therefore owns copies.
  auto fail = [&](VideoInitializationError error, std::string message) {
    runtime_.Schedule(settings_.initializeSeconds, {},
                      [listener, error, message = std::move(message)] {
                        listener->OnInitializationFailed(error, message);
                      });
  };
  if (!settings_.supported) {
    return fail(VideoInitializationError::NOT_SUPPORTED,
                "The video network is not supported on this device.");
  }
  if (gameId.empty()) return fail(VideoInitializationError::INVALID_ARGUMENT, "No game id.");
  runtime_.Schedule(
      settings_.initializeSeconds,
      [this, gameId, testMode] {
        // These are set when the answer comes due, not when it is asked for, so a Load made in
        // between still fails with NOT_INITIALIZED.
        gameId_ = gameId;
        testMode_ = testMode;
        initialized_ = true;
      },
      [listener] { listener->OnInitializationComplete(); });
}

void PlaceholderVideoNetwork::Load(const std::string& unitId,
                                   std::shared_ptr<VideoLoadListener> listener) {
  if (!listener) return;
  auto fail = [&](double delay, VideoLoadError error, std::string message) {
    runtime_.Schedule(delay, {}, [listener, unitId, error, message = std::move(message)] {
      listener->OnVideoAdFailedToLoad(unitId, error, message);
    });
  };
  if (!initialized_) return fail(0, VideoLoadError::NOT_INITIALIZED, kNotInitialized);
  if (!settings_.units.contains(unitId)) {
    return fail(0, VideoLoadError::INVALID_ARGUMENT, "No such unit: " + unitId);
  }
  switch (settings_.failure) {
    case PlaceholderFailure::NEVER_READY:
      // Nothing is queued, so the unit does not become ready through this load and the listener
      // hears nothing.
      return;
    case PlaceholderFailure::LOAD_FAILS:
      return fail(settings_.loadSeconds, VideoLoadError::NO_FILL, "No ad to show for " + unitId);
    case PlaceholderFailure::NONE:
    case PlaceholderFailure::SHOW_FAILS:
      break;
  }
  // Readiness is set in the main-thread half, so the unit can already be shown when the listener
  // hears that it loaded.
  runtime_.Schedule(
      settings_.loadSeconds, [this, unitId] { ready_[unitId] = true; },
      [listener, unitId] { listener->OnVideoAdLoaded(unitId); });
}

void PlaceholderVideoNetwork::FailShow(const std::string& unitId,
                                       const std::shared_ptr<VideoShowListener>& listener,
                                       VideoShowError error, const std::string& message) {
  // Captured by value: the reference parameters may be gone by the time a Pump delivers the
  // failure.
  runtime_.Schedule(0, {}, [listener, unitId, error, message] {
    listener->OnVideoAdShowFailure(unitId, error, message);
  });
}

void PlaceholderVideoNetwork::Show(const std::string& unitId,
                                   std::shared_ptr<VideoShowListener> listener) {
  if (!listener) return;
  if (!initialized_) {
    return FailShow(unitId, listener, VideoShowError::NOT_INITIALIZED, kNotInitialized);
  }
  auto unit = settings_.units.find(unitId);
  if (unit == settings_.units.end()) {
    return FailShow(unitId, listener, VideoShowError::INVALID_ARGUMENT, "No such unit: " + unitId);
  }
  // The unit is known at this point and was seeded in the constructor, so the lookup adds no
  // entry.
  if (!ready_[unitId]) {
    return FailShow(unitId, listener, VideoShowError::NOT_READY,
                    "Unit " + unitId + " is not ready.");
  }
  // This failure leaves the unit ready, so showing it again fails the same way without another
  // load.
  if (settings_.failure == PlaceholderFailure::SHOW_FAILS) {
    return FailShow(unitId, listener, VideoShowError::VIDEO_PLAYER_ERROR,
                    "The video could not be played.");
  }
  bool rewarded = unit->second == PlaceholderKind::REWARDED;
  FullScreenPlaceholder placeholder{
      unit->second, unitId, rewarded ? kRewardedTitle : kInterstitialTitle,
      rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds};
  // The handler runs at a later Pump or close press, or not at all if the runtime is destroyed
  // first. A full run reports COMPLETED, an early close SKIPPED.
  bool opened = runtime_.Present(placeholder, [this, unitId, listener](bool completed) {
    showingUnit_.clear();
    auto state =
        completed ? VideoShowCompletionState::COMPLETED : VideoShowCompletionState::SKIPPED;
    runtime_.Schedule(
        0, {}, [listener, unitId, state] { listener->OnVideoAdShowComplete(unitId, state); });
  });
  if (!opened) {
    return FailShow(unitId, listener, VideoShowError::ALREADY_SHOWING, "Another ad is showing.");
  }
  // The unit is spent only once its placeholder has opened; after ALREADY_SHOWING it stays ready
  // for another try.
  ready_[unitId] = false;
  showingUnit_ = unitId;
  // Queued before the end handler can queue the completion, so the listener hears the start first
  // even when the duration is 0.
  runtime_.Schedule(0, {}, [listener, unitId] { listener->OnVideoAdShowStart(unitId); });
}

void PlaceholderVideoNetwork::Pump() { runtime_.Pump(); }

PlaceholderNetworkState PlaceholderVideoNetwork::State() const {
  return {initialized_, ready_, showingUnit_};
}

}  // namespace engine::ads
