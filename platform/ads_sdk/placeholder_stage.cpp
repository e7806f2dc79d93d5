/*
 * Keeps the one full-screen placeholder and the one banner on show, and mirrors each change to the
 * presenter if there is one. Openings and banners draw their tokens from a single counter, and a
 * call with a stale token is ignored. A close press travels out through the stored request, and
 * its handler is expected to come back through CloseFullScreen.
 */
#include "platform/ads_sdk/placeholder_stage.h"

#include <algorithm>
#include <cmath>

#include "platform/ads_sdk/ad_presenter.h"

namespace engine::ads {

void PlaceholderStage::SetPresenter(AdPresenter* presenter) {
  presenter_ = presenter;
  // A null presenter only detaches: the state stays and is replayed to the next presenter set.
  if (!presenter_) return;
  if (fullScreen_) {
    presenter_->OpenFullScreen(*fullScreen_);
    presenter_->UpdateFullScreen(progress_, secondsLeft_);
  }
  if (banner_) presenter_->ShowBanner(*banner_);
}

int PlaceholderStage::OpenFullScreen(const FullScreenPlaceholder& placeholder,
                                     CloseRequest onCloseRequest) {
  if (fullScreen_) return 0;
  fullScreen_ = placeholder;
  fullScreenToken_ = nextToken_++;
  onCloseRequest_ = std::move(onCloseRequest);
  progress_ = 0;
  // Rounded up, so a duration of 2.5 starts the countdown at 3; a negative one starts at 0.
  secondsLeft_ = static_cast<int>(std::ceil(std::max(0.0, placeholder.duration)));
  if (presenter_) {
    presenter_->OpenFullScreen(placeholder);
    presenter_->UpdateFullScreen(progress_, secondsLeft_);
  }
  return fullScreenToken_;
}

void PlaceholderStage::UpdateFullScreen(int token, double elapsed) {
  if (!fullScreen_ || token != fullScreenToken_) return;
  double duration = fullScreen_->duration;
  double left = std::max(0.0, duration - elapsed);
  // A duration of 0 or less counts as fully run, which also avoids dividing by zero.
  progress_ = duration > 0 ? static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)) : 1.0f;
  // A hair of tolerance so that a clock summed from frame times shows 29 after one second.
  secondsLeft_ = static_cast<int>(std::ceil(left - 1e-6));
  if (presenter_) presenter_->UpdateFullScreen(progress_, secondsLeft_);
}

void PlaceholderStage::CloseFullScreen(int token) {
  if (!fullScreen_ || token != fullScreenToken_) return;
  fullScreen_.reset();
  fullScreenToken_ = 0;
  onCloseRequest_ = nullptr;
  progress_ = 0;
  secondsLeft_ = 0;
  if (presenter_) presenter_->CloseFullScreen();
}

void PlaceholderStage::RequestClose() {
  if (!fullScreen_) return;
  CloseRequest request = onCloseRequest_;  // the handler closes the placeholder, and with it itself
  if (request) request();
}

int PlaceholderStage::ShowBanner(const BannerPlaceholder& banner) {
  banner_ = banner;
  // Replacing a banner makes the older token stale: after token 1 gives way to 2, HideBanner(1)
  // leaves the new strip up.
  bannerToken_ = nextToken_++;
  if (presenter_) presenter_->ShowBanner(banner);
  return bannerToken_;
}

void PlaceholderStage::HideBanner(int token) {
  if (!banner_ || token != bannerToken_) return;
  banner_.reset();
  bannerToken_ = 0;
  if (presenter_) presenter_->HideBanner();
}

}  // namespace engine::ads
