#pragma once
#include <cstdint>

#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/achievement_data.h"
#include "screens/base_view.h"

// The achievement popup. Its sequence, from ShowView():
//   0 to 0.1 s     fade-in;
//   0.25 to 0.5 s  the board slides down by SLIDE_UNITS;
//   then           the water sound; the board slides back up, 1.5 s later, over 0.25 s;
//   2.25 s         fade-out and the bonus coins; for a level milestone (not entry 0 or 4),
//   3.25 s         the win sound and the level-complete screen.
// Slides are relative to where the board is when each begins, so a completed sequence
// leaves it where it was. SLIDE_UNITS are world units of the main camera.
//
// A second popup can be shown while one runs (a counter reaching its goal during the
// level-won sequence). Each showing keeps the entry and the bonus it was filled with and runs
// its own times: its sound, its bonus, paid once, and for a milestone the level-complete screen.
// The board stays in while any showing runs: it slides in for a showing that finds it out,
// and out, and the popup fades out, only for the latest showing.
class AchieView : public BaseView {
  ENGINE_COMPONENT(AchieView)
 public:
  static constexpr float SLIDE_UNITS = 6.0f;

  engine::Ref<engine::Text> achieName;
  engine::Ref<engine::Text> achieDes;
  engine::Ref<engine::Text> achieBonusCoin;
  engine::Ref<engine::Text> progressTxt;
  engine::Ref<engine::Image> progressImage;
  int32_t coinBonus = 0;
  engine::Ref<engine::RectTransform> achieBoard;
  AchievementData currentAchieData;

  using BaseView::ShowView;
  void InitView() override {}
  // Fills the popup from an entry.
  void InitView(const AchievementData& mData);
  void ShowView() override;
  void HideView() override;

 private:
  // One showing: what it was filled with, and its place among the showings.
  struct Showing {
    AchievementData data;
    int32_t coinBonus = 0;
    int serial = 0;
  };

  // SLIDE_UNITS in the canvas's pixels, taken when the board slides in so that both slides
  // move it by the same distance even if the camera changes in between.
  float SlidePixels() const;
  // After `delay`, slides the board by `pixels` (none: it only waits as long), then `then`.
  void SlideBoard(float pixels, float delay, void (AchieView::*then)(const Showing&),
                  const Showing& showing);
  void OnBoardIn(const Showing& showing);
  void OnSlideOutTime(const Showing& showing);
  void OnBoardOut(const Showing& showing);
  bool IsLatest(const Showing& showing) const { return showing.serial == latestShowing; }
  engine::Routine GameWinIE();

  int latestShowing = 0;
  // The board is in, or on its way in, by this distance (0 while it is out).
  float boardInPixels = 0;
};
