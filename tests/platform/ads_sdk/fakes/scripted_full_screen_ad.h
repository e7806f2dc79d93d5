#pragma once
#include <optional>
#include <string>

#include "platform/ads_sdk/full_screen_ad.h"
#include "tests/platform/ads_sdk/fakes/scripted_delivery.h"

namespace ads_fakes {

// What the scripted interstitial and rewarded ads share. A showing raises opened and
// impression and spends the ad (CanShowAd turns false); with finishShows it also finishes at
// once (a rewarded ad earns its reward first), otherwise the test finishes it by hand.
template <class Base>
class ScriptedFullScreenAd : public Base {
 public:
  ScriptedFullScreenAd(ScriptedDelivery& delivery, std::string unitId)
      : unitId(std::move(unitId)), delivery_(delivery) {}

  const std::string unitId;
  bool canShow = true;
  std::optional<engine::ads::AdError> showFailure;  // every showing fails to open with it
  bool finishShows = true;
  bool destroyed = false;
  int showCalls = 0;
  std::string responseDescription = "scripted response";

  template <class Member, class... Args>
  void Raise(Member handler, Args... args) {
    delivery_.Raise(this->*handler, destroyed, args...);
  }
  void Close() { Raise(&engine::ads::AdEventHandlers::onFullScreenContentClosed); }

  bool CanShowAd() const override { return canShow && !destroyed; }
  void Destroy() override { destroyed = true; }
  std::string ResponseDescription() const override { return responseDescription; }

 protected:
  // False when the showing failed to open.
  bool BeginShow() {
    ++showCalls;
    if (showFailure || !CanShowAd()) {
      Raise(&engine::ads::FullScreenAd::onFullScreenContentFailed,
            showFailure.value_or(engine::ads::AdError{4, "The ad has already been shown."}));
      return false;
    }
    canShow = false;
    Raise(&engine::ads::AdEventHandlers::onFullScreenContentOpened);
    Raise(&engine::ads::AdEventHandlers::onImpressionRecorded);
    return true;
  }

  ScriptedDelivery& delivery_;
};

}  // namespace ads_fakes
