#pragma once
#include <string>

#include "platform/ads_sdk/video_records.h"

namespace engine::ads {

// Hears what became of a showing. Called on the network's thread. A showing that starts ends
// with one OnVideoAdShowComplete; one that cannot start gets one OnVideoAdShowFailure instead.
class VideoShowListener {
 public:
  virtual ~VideoShowListener() = default;
  virtual void OnVideoAdShowFailure(const std::string& unitId, VideoShowError error,
                                    const std::string& message) = 0;
  virtual void OnVideoAdShowStart(const std::string& unitId) = 0;
  virtual void OnVideoAdShowClick(const std::string& unitId) = 0;
  virtual void OnVideoAdShowComplete(const std::string& unitId, VideoShowCompletionState state) = 0;
};

}  // namespace engine::ads
