#pragma once
#include <functional>
#include <string>

#include "platform/ads_sdk/ad_event_handlers.h"
#include "platform/ads_sdk/ad_records.h"

namespace engine::ads {

// One banner of the first network (PrimaryNetwork::CreateBannerView). Its operations are
// called on the main thread; each load is answered later by onLoaded or onLoadFailed. A banner
// is visible from its creation on: it appears when an ad has loaded, unless hidden. After
// Destroy it shows nothing and raises no event.
class BannerView : public AdEventHandlers {
 public:
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  // The network's description of the response of the latest load; empty when it gives none.
  virtual std::string ResponseDescription() const = 0;
};

}  // namespace engine::ads
