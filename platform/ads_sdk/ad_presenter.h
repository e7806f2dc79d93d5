#pragma once
#include "platform/ads_sdk/placeholder_records.h"

namespace engine::ads {

// Draws the placeholder networks' advertisements; the application implements it (the SDK
// layer draws nothing itself) and hands it to the PlaceholderStage. Every call comes on the
// main thread. The presenter's close button calls PlaceholderStage::RequestClose.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;

  // A full-screen placeholder covers the game until CloseFullScreen.
  virtual void OpenFullScreen(const FullScreenPlaceholder& placeholder) = 0;
  // Once a frame while it is open: progress in 0..1 and the whole seconds left (rounded up).
  virtual void UpdateFullScreen(float progress, int secondsLeft) = 0;
  virtual void CloseFullScreen() = 0;

  // The banner strip appears (or changes to another banner) and disappears.
  virtual void ShowBanner(const BannerPlaceholder& banner) = 0;
  virtual void HideBanner() = 0;
};

}  // namespace engine::ads
