#pragma once
#include <functional>

#include "platform/ads_sdk/ad_records.h"

namespace engine::ads {

// The events every ad format of the first network reports. A handler is set on the main thread
// before the ad can raise its event (after creating a banner, after an ad loaded); the network
// calls it on a thread of its own, so a handler that touches the game posts to the main thread
// (MainThreadQueue). An empty handler is not called.
class AdEventHandlers {
 public:
  virtual ~AdEventHandlers() = default;

  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpressionRecorded;
  std::function<void()> onClicked;
  std::function<void()> onFullScreenContentOpened;
  std::function<void()> onFullScreenContentClosed;
};

}  // namespace engine::ads
