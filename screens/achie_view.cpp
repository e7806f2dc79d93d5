/*
 * Runs the achievement popup as a chain of tween callbacks: slide in, hold, slide out, then
 * payment and perhaps the win screen. InitView(data) has to come before ShowView, which copies the
 * filled values into a Showing that travels through the chain, so a later InitView cannot change
 * what a running showing pays. Overlapping showings share latestShowing and boardInPixels, which
 * decide which of them moves the board and hides the view.
 */
#include "screens/achie_view.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/scene/camera.h"
#include "puzzle/game_manager.h"
#include "screens/audio_manager.h"
#include "screens/finish_view.h"
#include "screens/screen_access.h"
#include "screens/ui_manager.h"

namespace {
constexpr float SLIDE_SECONDS = 0.25f;
constexpr float SLIDE_IN_DELAY = 0.25f;
constexpr float SLIDE_OUT_DELAY = 1.5f;
constexpr float GAME_WIN_DELAY = 1.0f;
}  // namespace

void AchieView::InitView(const AchievementData& mData) {
  currentAchieData = mData;
  if (achieName) achieName->text = mData.achieName;
  if (achieDes) achieDes->text = mData.achieDes;
  if (achieBonusCoin) achieBonusCoin->text = "+" + std::to_string(mData.bonusCoin);
  coinBonus = mData.bonusCoin;
  if (progressTxt) progressTxt->text = mData.ProgressText();
  if (progressImage) progressImage->fillAmount = mData.ProgressFill();
}

void AchieView::ShowView() {
  BaseView::ShowView();
  // Raising the serial here makes every earlier showing stop being the latest at once.
  Showing showing{currentAchieData, coinBonus, ++latestShowing};
  float pixels = 0;
  if (boardInPixels == 0) {
    boardInPixels = SlidePixels();
    // Negative is down. If the board is already in, pixels stays 0 and SlideBoard only waits.
    pixels = -boardInPixels;
  }
  SlideBoard(pixels, SLIDE_IN_DELAY, &AchieView::OnBoardIn, showing);
}

void AchieView::HideView() { BaseView::HideView(); }

float AchieView::SlidePixels() const {
  // The board lives on the canvas, whose world units are screen pixels.
  float pixelsPerUnit = 1.0f;
  if (engine::Camera* camera = engine::Camera::main(); camera && camera->orthographicSize > 0) {
    // An orthographic size of 5 spans 10 units, so a height of 1920 pixels gives 192 per unit and
    // a slide of 6 * 192 = 1152.
    pixelsPerUnit = camera->pixelHeight() / (2.0f * camera->orthographicSize);
  }
  return SLIDE_UNITS * pixelsPerUnit;
}

void AchieView::SlideBoard(float pixels, float delay, void (AchieView::*then)(const Showing&),
                           const Showing& showing) {
  engine::Ref<AchieView> self = this;
  auto next = [self, then, showing] {
    // The view may be destroyed before the tween ends, so the reference is tested first.
    if (self) (self.get()->*then)(showing);
  };
  if (!achieBoard || pixels == 0) {
    // No board to move: keep the timing of the sequence.
    engine::Tweens::Delay(delay + SLIDE_SECONDS).SetTarget(gameObject()).OnComplete(next);
    return;
  }
  engine::Transform* board = achieBoard->transform();
  engine::Tweens::MoveY(board, pixels, SLIDE_SECONDS)
      .SetRelative()
      .SetDelay(delay)
      .SetEase(engine::Ease::LINEAR)
      .OnComplete(next);
}

void AchieView::OnBoardIn(const Showing& showing) {
  AudioManager::PlaySound(&AudioManager::waterFull);
  engine::Ref<AchieView> self = this;
  engine::Tweens::Delay(SLIDE_OUT_DELAY).SetTarget(gameObject()).OnComplete([self, showing] {
    if (self) self->OnSlideOutTime(showing);
  });
}

void AchieView::OnSlideOutTime(const Showing& showing) {
  // Only the latest showing takes the board out; an earlier one leaves it in for the later.
  float pixels = 0;
  if (IsLatest(showing)) {
    pixels = boardInPixels;
    // A showing begun during the slide out finds 0 and slides in again; its 0.25 s delay covers
    // the 0.25 s this slide takes.
    boardInPixels = 0;
  }
  SlideBoard(pixels, 0, &AchieView::OnBoardOut, showing);
}

void AchieView::OnBoardOut(const Showing& showing) {
  if (IsLatest(showing)) static_cast<BaseView*>(this)->HideView();
  if (GameManager* game = Game()) game->AddCoin(showing.coinBonus);
  if (showing.data.achieID != 0 && showing.data.achieID != 4) StartCoroutine(GameWinIE());
}

engine::Routine AchieView::GameWinIE() {
  co_await engine::WaitForSeconds{GAME_WIN_DELAY};
  AudioManager::PlaySound(&AudioManager::gameWin);
  UIManager* screens = Screens();
  if (screens && screens->finishView) screens->finishView->ShowView();
}
