#pragma once
#include <functional>
#include <optional>

#include "platform/ads_sdk/placeholder_records.h"

namespace engine::ads {

class AdPresenter;

// What the placeholder networks put in front of the game: at most one full-screen placeholder
// and one banner strip, shared by both networks, and handed to the application's presenter.
// Works without a presenter too (headless state, tests): the state is kept all the same.
// Main thread only.
//
// Each opening or banner gets a token; only the current token's holder can update or close
// it, so a network cannot close what another opened.
class PlaceholderStage {
 public:
  using CloseRequest = std::function<void()>;

  explicit PlaceholderStage(AdPresenter* presenter = nullptr) : presenter_(presenter) {}
  PlaceholderStage(const PlaceholderStage&) = delete;
  PlaceholderStage& operator=(const PlaceholderStage&) = delete;

  // A presenter set while something is shown is told about it at once.
  void SetPresenter(AdPresenter* presenter);

  // Opens a full-screen placeholder; onCloseRequest runs when the player presses its close
  // button. Returns its token, or 0 when another one is in front.
  int OpenFullScreen(const FullScreenPlaceholder& placeholder, CloseRequest onCloseRequest);
  // Tells how far the placeholder has run (seconds since it opened).
  void UpdateFullScreen(int token, double elapsed);
  void CloseFullScreen(int token);
  // The close button of the full-screen placeholder. Nothing when none is open.
  void RequestClose();

  bool showing() const { return fullScreen_.has_value(); }
  // The full-screen placeholder in front, its progress (0..1) and countdown (whole seconds).
  const std::optional<FullScreenPlaceholder>& fullScreen() const { return fullScreen_; }
  float progress() const { return progress_; }
  int secondsLeft() const { return secondsLeft_; }

  // Shows the banner strip (replacing any other); returns its token.
  int ShowBanner(const BannerPlaceholder& banner);
  void HideBanner(int token);
  bool bannerShown() const { return banner_.has_value(); }
  const std::optional<BannerPlaceholder>& banner() const { return banner_; }

 private:
  AdPresenter* presenter_ = nullptr;
  int nextToken_ = 1;
  std::optional<FullScreenPlaceholder> fullScreen_;
  int fullScreenToken_ = 0;
  CloseRequest onCloseRequest_;
  float progress_ = 0;
  int secondsLeft_ = 0;
  std::optional<BannerPlaceholder> banner_;
  int bannerToken_ = 0;
};

}  // namespace engine::ads
