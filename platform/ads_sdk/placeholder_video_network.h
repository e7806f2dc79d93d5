#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "platform/ads_sdk/placeholder_records.h"
#include "platform/ads_sdk/placeholder_runtime.h"
#include "platform/ads_sdk/video_network.h"

namespace engine::ads {

class PlaceholderStage;

// The video network played locally: no network is reached, and a showing is a full-screen
// placeholder that the application draws (PlaceholderStage, AdPresenter).
//
// - Initialize answers after initializeSeconds: complete, or failed when the device is not
//   supported (NOT_SUPPORTED) or no game id is given (INVALID_ARGUMENT).
// - Load answers after loadSeconds: loaded (the unit is ready), failed with NO_FILL
//   (LOAD_FAILS), or never (NEVER_READY). Before the initialisation it fails with
//   NOT_INITIALIZED, and a unit not in the settings fails with INVALID_ARGUMENT, at once.
// - Show of a ready unit opens its placeholder (rewardedSeconds for a rewarded unit,
//   interstitialSeconds for the others) and spends the unit; start follows at once. When the
//   time has run the placeholder closes itself and the showing completes with COMPLETED; the
//   player's close button closes it earlier with SKIPPED. A unit that is not ready, another
//   placeholder in front, or SHOW_FAILS (VIDEO_PLAYER_ERROR) fails the showing instead.
//
// Every answer comes from the network's own thread during Pump, which the application calls
// once a frame on the main thread; what the game can see (initialised, ready units, the stage)
// changes on the main thread just before. The stage outlives the network.
class PlaceholderVideoNetwork : public VideoNetwork {
 public:
  PlaceholderVideoNetwork(VideoPlaceholderSettings settings, PlaceholderStage& stage);
  ~PlaceholderVideoNetwork() override;
  PlaceholderVideoNetwork(const PlaceholderVideoNetwork&) = delete;
  PlaceholderVideoNetwork& operator=(const PlaceholderVideoNetwork&) = delete;

  bool IsInitialized() const override { return initialized_; }
  bool IsSupported() const override { return settings_.supported; }
  void Initialize(const std::string& gameId, bool testMode,
                  std::shared_ptr<VideoInitializationListener> listener) override;
  void Load(const std::string& unitId, std::shared_ptr<VideoLoadListener> listener) override;
  void Show(const std::string& unitId, std::shared_ptr<VideoShowListener> listener) override;

  // Once a frame on the main thread.
  void Pump();
  FrameNeed NextFrameNeed() const { return runtime_.NextFrameNeed(); }

  // Initialised; each configured unit and whether it is ready; the unit being shown.
  PlaceholderNetworkState State() const;
  // What the initialisation was given (empty before it completed).
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

 private:
  void FailShow(const std::string& unitId, const std::shared_ptr<VideoShowListener>& listener,
                VideoShowError error, const std::string& message);

  VideoPlaceholderSettings settings_;
  std::atomic<bool> initialized_{false};
  std::string gameId_;
  bool testMode_ = false;
  std::map<std::string, bool> ready_;
  std::string showingUnit_;
  PlaceholderRuntime runtime_;  // last: it goes first, before what its answers touch
};

}  // namespace engine::ads
