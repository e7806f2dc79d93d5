/*
 * Draws the placeholder advertisements on request of the stage, which opens, updates and closes
 * the panel through the presenter calls. The close button takes the opposite path: it only sends a
 * request to the stage, and the panel stays until CloseFullScreen is called.
 */
#include "screens/ad_placeholder_view.h"

#include <string>

#include "platform/ads_sdk/placeholder_stage.h"
#include "platform/core/game_object.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

void AdPlaceholderView::OpenFullScreen(const engine::ads::FullScreenPlaceholder& placeholder) {
  rewarded_ = placeholder.kind == engine::ads::PlaceholderKind::REWARDED;
  // Resetting to -1 makes the first update write the countdown even if it starts at the number the
  // previous placeholder ended on.
  shownSeconds_ = -1;
  SetText(titleTxt, placeholder.title);
  SetText(noteTxt,
          rewarded_ ? "Watch to the end to earn the reward" : "No advertising network is reached");
  if (progressBar) progressBar->fillAmount = 0;
  SetActive(panel, true);
}

void AdPlaceholderView::UpdateFullScreen(float progress, int secondsLeft) {
  if (progressBar) progressBar->fillAmount = progress;
  // The bar has already moved by now; only the text is skipped while the whole second is
  // unchanged.
  if (secondsLeft == shownSeconds_) return;
  shownSeconds_ = secondsLeft;
  SetText(countdownTxt,
          (rewarded_ ? "Reward in " : "Ends in ") + std::to_string(secondsLeft) + " s");
}

void AdPlaceholderView::CloseFullScreen() { SetActive(panel, false); }

void AdPlaceholderView::ShowBanner(const engine::ads::BannerPlaceholder& placeholder) {
  SetText(bannerTxt, placeholder.title);
  SetActive(banner, true);
}

void AdPlaceholderView::HideBanner() { SetActive(banner, false); }

void AdPlaceholderView::Close() {
  if (auto s = stage.lock()) s->RequestClose();
}

void AdPlaceholderView::OnDestroy() {
  // The stage can outlive this view, so it must drop its pointer to it here.
  if (auto s = stage.lock()) s->SetPresenter(nullptr);
}
