#pragma once
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/ads_sdk/placeholder_primary_network.h"
#include "platform/ads_sdk/placeholder_stage.h"
#include "platform/ads_sdk/placeholder_video_network.h"

// The two local placeholder networks that stand in for the real advertising SDKs, and the
// stage they share. Kept together so that the stage outlives both networks (members go in
// reverse order). AdsControl holds the networks through handles that keep the whole alive.
class AdPlaceholders {
 public:
  AdPlaceholders(engine::ads::PlaceholderSettings primarySettings,
                 engine::ads::VideoPlaceholderSettings videoSettings)
      : primary(std::move(primarySettings), stage), video(std::move(videoSettings), stage) {}
  AdPlaceholders(const AdPlaceholders&) = delete;
  AdPlaceholders& operator=(const AdPlaceholders&) = delete;

  engine::ads::PlaceholderStage stage;
  engine::ads::PlaceholderPrimaryNetwork primary;
  engine::ads::PlaceholderVideoNetwork video;

  // Once a frame on the main thread.
  void Pump() {
    primary.Pump();
    video.Pump();
  }
  engine::FrameNeed NextFrameNeed() const {
    return primary.NextFrameNeed().Earliest(video.NextFrameNeed());
  }

  // For the state dump: {"showing", "bannerShown", "fullScreen" (null, or its kind, unit,
  // progress and countdown), "primary" and "video" (initialised, ready per unit, the unit
  // being shown)}.
  nlohmann::ordered_json State() const;
};
