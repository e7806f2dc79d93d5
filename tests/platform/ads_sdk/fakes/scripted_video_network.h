#pragma once
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/video_network.h"
#include "tests/platform/ads_sdk/fakes/scripted_answers.h"
#include "tests/platform/ads_sdk/fakes/scripted_delivery.h"

namespace ads_fakes {

// A video network that answers as the test says, when and on the thread the test says
// (delivery), and writes down what it was asked. By default: initialisation completes, every
// load succeeds, and every showing starts and completes with showOutcome.
class ScriptedVideoNetwork : public engine::ads::VideoNetwork {
 public:
  using InitError = engine::ads::VideoInitializationError;
  using LoadError = engine::ads::VideoLoadError;
  using ShowError = engine::ads::VideoShowError;
  using State = engine::ads::VideoShowCompletionState;

  ScriptedDelivery delivery;

  // The script.
  bool supported = true;
  std::atomic<bool> initialized{false};  // set when the initialisation completes
  bool answerInitialize = true;
  std::optional<VideoFailure<InitError>> initializeFailure;
  bool answerLoads = true;
  std::map<std::string, VideoFailure<LoadError>> loadFailures;  // by unit id
  std::map<std::string, VideoFailure<ShowError>> showFailures;  // by unit id
  bool finishShows = true;  // false: a showing only starts; the test calls CompleteShow
  State showOutcome = State::COMPLETED;

  // What it was asked.
  struct InitializeCall {
    std::string gameId;
    bool testMode;
  };
  std::vector<InitializeCall> initializeCalls;
  std::vector<std::string> loadCalls;
  std::vector<std::string> showCalls;
  std::shared_ptr<engine::ads::VideoShowListener> lastShowListener;
  // The listener of every showing asked for, in order (refused ones included).
  std::vector<std::shared_ptr<engine::ads::VideoShowListener>> showListeners;

  // Events by hand, to the listener of the latest showing (through the delivery): a second
  // completion, a late one, or one for a unit nobody showed.
  void CompleteShow(const std::string& unitId, State state);
  // The same for showing number `showing` (0 = the first asked for).
  void CompleteShowing(std::size_t showing, const std::string& unitId, State state);
  void ClickShow(const std::string& unitId);

  bool IsInitialized() const override { return initialized; }
  bool IsSupported() const override { return supported; }
  void Initialize(const std::string& gameId, bool testMode,
                  std::shared_ptr<engine::ads::VideoInitializationListener> listener) override;
  void Load(const std::string& unitId,
            std::shared_ptr<engine::ads::VideoLoadListener> listener) override;
  void Show(const std::string& unitId,
            std::shared_ptr<engine::ads::VideoShowListener> listener) override;
};

}  // namespace ads_fakes
