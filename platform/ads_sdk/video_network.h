#pragma once
#include <memory>
#include <string>

#include "platform/ads_sdk/video_initialization_listener.h"
#include "platform/ads_sdk/video_load_listener.h"
#include "platform/ads_sdk/video_show_listener.h"

namespace engine::ads {

// The video advertising network: video units loaded and shown by unit id.
//
// Its operations are called on the main thread and never answer inside the call: the
// listener hears the result later, on a thread of the network's own, and hands what touches
// the game to the main thread (MainThreadQueue). The network keeps each listener until it has
// answered, so a listener may be a small forwarder that outlives its owner.
//
// A unit is ready once its load was answered with OnVideoAdLoaded; showing it spends it (it is
// loaded again for the next showing). Showing a unit that is not ready, or before the network
// is initialised, fails through OnVideoAdShowFailure.
class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;

  virtual bool IsInitialized() const = 0;
  // Whether the network can run on this device.
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode,
                          std::shared_ptr<VideoInitializationListener> listener) = 0;
  virtual void Load(const std::string& unitId, std::shared_ptr<VideoLoadListener> listener) = 0;
  virtual void Show(const std::string& unitId, std::shared_ptr<VideoShowListener> listener) = 0;
};

}  // namespace engine::ads
