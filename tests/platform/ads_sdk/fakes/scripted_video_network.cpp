#include "tests/platform/ads_sdk/fakes/scripted_video_network.h"

namespace ads_fakes {

void ScriptedVideoNetwork::Initialize(
    const std::string& gameId, bool testMode,
    std::shared_ptr<engine::ads::VideoInitializationListener> listener) {
  initializeCalls.push_back({gameId, testMode});
  if (!answerInitialize || !listener) return;
  if (initializeFailure) {
    delivery.Deliver([listener, failure = *initializeFailure] {
      listener->OnInitializationFailed(failure.error, failure.message);
    });
    return;
  }
  delivery.Deliver([this, listener] {
    // Set inside the delivered call, so IsInitialized stays false until the delivery runs it; the
    // network has to be alive then.
    initialized = true;
    listener->OnInitializationComplete();
  });
}

void ScriptedVideoNetwork::Load(const std::string& unitId,
                                std::shared_ptr<engine::ads::VideoLoadListener> listener) {
  loadCalls.push_back(unitId);
  if (!answerLoads || !listener) return;
  if (auto f = loadFailures.find(unitId); f != loadFailures.end()) {
    // The failure is copied, so a test may change the script before the delivery runs.
    delivery.Deliver([listener, unitId, failure = f->second] {
      listener->OnVideoAdFailedToLoad(unitId, failure.error, failure.message);
    });
    return;
  }
  delivery.Deliver([listener, unitId] { listener->OnVideoAdLoaded(unitId); });
}

void ScriptedVideoNetwork::Show(const std::string& unitId,
                                std::shared_ptr<engine::ads::VideoShowListener> listener) {
  showCalls.push_back(unitId);
  if (!listener) return;
  lastShowListener = listener;
  showListeners.push_back(listener);
  if (auto f = showFailures.find(unitId); f != showFailures.end()) {
    delivery.Deliver([listener, unitId, failure = f->second] {
      listener->OnVideoAdShowFailure(unitId, failure.error, failure.message);
    });
    return;
  }
  delivery.Deliver([listener, unitId] { listener->OnVideoAdShowStart(unitId); });
  if (finishShows) CompleteShow(unitId, showOutcome);
}

void ScriptedVideoNetwork::CompleteShow(const std::string& unitId, State state) {
  if (!lastShowListener) return;
  delivery.Deliver([listener = lastShowListener, unitId, state] {
    listener->OnVideoAdShowComplete(unitId, state);
  });
}

void ScriptedVideoNetwork::CompleteShowing(std::size_t showing, const std::string& unitId,
                                           State state) {
  delivery.Deliver([listener = showListeners.at(showing), unitId, state] {
    listener->OnVideoAdShowComplete(unitId, state);
  });
}

void ScriptedVideoNetwork::ClickShow(const std::string& unitId) {
  if (!lastShowListener) return;
  delivery.Deliver([listener = lastShowListener, unitId] { listener->OnVideoAdShowClick(unitId); });
}

}  // namespace ads_fakes
