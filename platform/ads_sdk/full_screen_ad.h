#pragma once
#include <functional>
#include <string>

#include "platform/ads_sdk/ad_event_handlers.h"
#include "platform/ads_sdk/ad_records.h"

namespace engine::ads {

// What the first network's interstitial and rewarded ads have in common. An ad is loaded once
// (through its load callback), shown at most once, and then spent: CanShowAd turns false when
// it was shown or destroyed. A showing that cannot open raises onFullScreenContentFailed and
// leaves the ad as it was.
class FullScreenAd : public AdEventHandlers {
 public:
  std::function<void(const AdError&)> onFullScreenContentFailed;

  virtual bool CanShowAd() const = 0;
  // Releases the ad: no event follows.
  virtual void Destroy() = 0;
  // The network's description of the response that brought this ad; empty when it gives none.
  virtual std::string ResponseDescription() const = 0;
};

}  // namespace engine::ads
