#pragma once
#include <cstdint>
#include <string>

#include "platform/ads_sdk/video_initialization_listener.h"
#include "platform/ads_sdk/video_load_listener.h"
#include "platform/ads_sdk/video_show_listener.h"
#include "platform/core/object.h"

class AdsControl;

// What the video network holds as AdsControl's listener. The network calls it on a thread of
// its own and may keep it after AdsControl is gone, so it only hands each call to the main
// thread (MainThreadQueue), where AdsControl hears it, if it still lives. A listener made for
// one showing carries that showing's number, so that AdsControl can tell its outcome from any
// other.
class VideoListenerForwarder : public engine::ads::VideoInitializationListener,
                               public engine::ads::VideoLoadListener,
                               public engine::ads::VideoShowListener {
 public:
  VideoListenerForwarder(AdsControl* control, uint64_t show) : control_(control), show_(show) {}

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
  void OnVideoAdShowComplete(const std::string& unitId,
                             engine::ads::VideoShowCompletionState state) override;

 private:
  engine::Ref<AdsControl> control_;  // copied anywhere, dereferenced on the main thread only
  uint64_t show_;                    // 0: not a showing's listener
};
