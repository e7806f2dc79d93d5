#pragma once
#include <string>

#include "platform/ads_sdk/video_records.h"

namespace engine::ads {

// Hears how a load of a video unit ended. Called on the network's thread.
class VideoLoadListener {
 public:
  virtual ~VideoLoadListener() = default;
  virtual void OnVideoAdLoaded(const std::string& unitId) = 0;
  virtual void OnVideoAdFailedToLoad(const std::string& unitId, VideoLoadError error,
                                     const std::string& message) = 0;
};

}  // namespace engine::ads
