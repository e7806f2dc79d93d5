/*
 * A scripted banner whose LoadAd turns the chosen answer into an event, and whose Raise passes
 * events to the shared ScriptedDelivery, which decides when and on which thread a handler runs.
 * The delivery, the answer and the error are held by reference, so they must outlive the banner.
 */
#pragma once
#include <string>

#include "platform/ads_sdk/banner_view.h"
#include "tests/platform/ads_sdk/fakes/scripted_answers.h"
#include "tests/platform/ads_sdk/fakes/scripted_delivery.h"

namespace ads_fakes {

// A banner of ScriptedPrimaryNetwork. LoadAd answers as the network's bannerAnswer says; the
// test raises any other event by hand (Raise(&BannerView::onClicked)).
class ScriptedBannerView : public engine::ads::BannerView {
 public:
  ScriptedBannerView(ScriptedDelivery& delivery, const LoadAnswer& answer,
                     const engine::ads::AdError& error, std::string unitId,
                     engine::ads::AdSize size, engine::ads::AdPosition position)
      : unitId(std::move(unitId)),
        size(size),
        position(position),
        delivery_(delivery),
        answer_(answer),
        error_(error) {}

  const std::string unitId;
  const engine::ads::AdSize size;
  const engine::ads::AdPosition position;
  int loadCalls = 0;
  bool visible = true;  // Show / Hide
  bool destroyed = false;
  std::string responseDescription = "scripted banner response";

  template <class Member, class... Args>
  void Raise(Member handler, Args... args) {
    // The delivery keeps references to the handler and the flag, not copies: a Destroy before a
    // delayed event runs still silences it, and the banner must stay alive until then.
    delivery_.Raise(this->*handler, destroyed, args...);
  }

  void LoadAd(const engine::ads::AdRequest&) override {
    ++loadCalls;
    // NEITHER and NEVER match no branch, so the load stays unanswered.
    if (answer_ == LoadAnswer::AD) Raise(&BannerView::onLoaded);
    if (answer_ == LoadAnswer::ERROR) Raise(&BannerView::onLoadFailed, error_);
  }
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  void Destroy() override { destroyed = true; }
  std::string ResponseDescription() const override { return responseDescription; }

 private:
  ScriptedDelivery& delivery_;
  // Being a reference, it lets a test change the answer after the banner is made; the next LoadAd
  // follows the new value.
  const LoadAnswer& answer_;
  const engine::ads::AdError& error_;
};

}  // namespace ads_fakes
