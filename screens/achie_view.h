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
  // SLIDE_UNITS in the canvas's pixels, taken once per sequence so that both slides move the
  // board by the same distance even if the camera changes in between.
  float SlidePixels() const;
  void SlideBoard(float pixels, float delay, void (AchieView::*then)(float));
  void OnBoardIn(float pixels);
  void OnBoardOut(float pixels);
  engine::Routine GameWinIE();
};
