#pragma once
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_presenter.h"

namespace ads_fakes {

// A presenter that draws nothing and writes down what it was asked to draw:
// "open REWARDED <title> 30", "update 0.50 15", "close", "banner <unit>", "banner hidden".
// Updates are written only when the countdown changes, so a list stays short.
class RecordingPresenter : public engine::ads::AdPresenter {
 public:
  void OpenFullScreen(const engine::ads::FullScreenPlaceholder& placeholder) override;
  void UpdateFullScreen(float progress, int secondsLeft) override;
  void CloseFullScreen() override;
  void ShowBanner(const engine::ads::BannerPlaceholder& banner) override;
  void HideBanner() override;

  std::vector<std::string> calls;
  bool fullScreenOpen = false;
  bool bannerShown = false;
  float progress = 0;
  int secondsLeft = -1;
};

}  // namespace ads_fakes
