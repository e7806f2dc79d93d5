#pragma once
#include <string>

#include "platform/ads_sdk/video_records.h"

namespace engine::ads {

// Hears how the video network's initialisation ended. Called on the network's thread.
class VideoInitializationListener {
 public:
  virtual ~VideoInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(VideoInitializationError error,
                                      const std::string& message) = 0;
};

}  // namespace engine::ads
