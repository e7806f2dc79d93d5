#pragma once
#include <memory>

#include "platform/ads_sdk/ad_presenter.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine::ads {
class PlaceholderStage;
}

// What the game shows while a placeholder advertising network "shows an ad": a full-screen
// panel over everything (a title saying that it stands in for an advertisement, a progress
// bar, a countdown and a close button) and a banner strip at the bottom of the screen. It
// draws what the stage hands it (AdPresenter) and tells the stage when the player presses the
// close button. Headless runs show the same objects, so a script can press AdCloseButton.
//
// At rest it does nothing; while the panel is open it writes the bar's fill every frame and
// the countdown's text only when the whole seconds change.
class AdPlaceholderView : public engine::Component, public engine::ads::AdPresenter {
  ENGINE_COMPONENT(AdPlaceholderView)
 public:
  engine::Ref<engine::GameObject> panel;  // active while a full-screen placeholder is open
  engine::Ref<engine::Text> titleTxt;
  engine::Ref<engine::Text> noteTxt;       // what closing early costs
  engine::Ref<engine::Image> progressBar;  // filled from the left
  engine::Ref<engine::Text> countdownTxt;
  engine::Ref<engine::GameObject> banner;  // active while the banner strip shows
  engine::Ref<engine::Text> bannerTxt;
  // The stage that hears the close button; it outlives the networks, not always this view.
  std::weak_ptr<engine::ads::PlaceholderStage> stage;

  void OpenFullScreen(const engine::ads::FullScreenPlaceholder& placeholder) override;
  void UpdateFullScreen(float progress, int secondsLeft) override;
  void CloseFullScreen() override;
  void ShowBanner(const engine::ads::BannerPlaceholder& placeholder) override;
  void HideBanner() override;

  // The close button: the stage closes the placeholder (a rewarded one earns nothing).
  void Close();
  // Stops presenting for the stage.
  void OnDestroy() override;

 private:
  bool rewarded_ = false;
  int shownSeconds_ = -1;  // the countdown on show; -1 before the first update
};
