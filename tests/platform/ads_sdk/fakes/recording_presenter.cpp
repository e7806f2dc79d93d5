/*
 * Turns presenter calls into short text lines in calls and mirrors the current display in plain
 * fields, so a test can compare a run with a list of strings.
 */
#include "tests/platform/ads_sdk/fakes/recording_presenter.h"

#include <cstdio>

namespace ads_fakes {

using engine::ads::PlaceholderKind;

void RecordingPresenter::OpenFullScreen(const engine::ads::FullScreenPlaceholder& placeholder) {
  fullScreenOpen = true;
  // No real countdown is expected at -1, so the first update after opening is written even if the
  // last showing ended on the same number.
  secondsLeft = -1;
  char duration[32];
  // %g drops trailing zeros: 30 is written as "30", 7.5 as "7.5".
  std::snprintf(duration, sizeof duration, "%g", placeholder.duration);
  calls.push_back(std::string("open ") +
                  (placeholder.kind == PlaceholderKind::REWARDED ? "REWARDED " : "INTERSTITIAL ") +
                  placeholder.title + " " + duration);
}

void RecordingPresenter::UpdateFullScreen(float p, int left) {
  // Stored before the check, so progress stays current even when no line is written.
  progress = p;
  if (left == secondsLeft) return;
  secondsLeft = left;
  char line[48];
  std::snprintf(line, sizeof line, "update %.2f %d", p, left);
  calls.push_back(line);
}

void RecordingPresenter::CloseFullScreen() {
  fullScreenOpen = false;
  calls.push_back("close");
}

void RecordingPresenter::ShowBanner(const engine::ads::BannerPlaceholder& banner) {
  bannerShown = true;
  calls.push_back("banner " + banner.unitId);
}

void RecordingPresenter::HideBanner() {
  bannerShown = false;
  calls.push_back("banner hidden");
}

}  // namespace ads_fakes
