/*
 * Plays the level-complete sequence as two independent chains: a tween callback brings in the
 * board and text after the coin, while a coroutine waits for the continue button's turn. Both ways
 * of continuing end in Continue(), which closes the screen before it pays the coins and moves the
 * game on.
 */
#include "screens/finish_view.h"

#include "ads/ads_control.h"
#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/haptics/haptic_patterns.h"
#include "puzzle/game_manager.h"
#include "screens/audio_manager.h"
#include "screens/screen_access.h"

using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr Vector3 POP_START{0.5f, 0.5f, 1.0f};
constexpr Vector3 FULL_SIZE{1.0f, 1.0f, 1.0f};
constexpr float POP_SECONDS = 0.25f;
constexpr float BUTTON_DELAY = 1.25f;
constexpr float BUTTON_POP_SECONDS = 0.5f;

void SetActive(const Ref<Transform>& t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
void SetScale(const Ref<Transform>& t, Vector3 s) {
  if (t) t->SetLocalScale(s);
}
// Returns null for a missing target, so a caller that waits for completion needs another way
// forward.
engine::Tween* Pop(const Ref<Transform>& t, float seconds) {
  if (!t) return nullptr;
  return &engine::Tweens::Scale(t.get(), FULL_SIZE, seconds).SetEase(engine::Ease::LINEAR);
}
void StopParticles(const Ref<engine::ParticleSystem>& p) {
  if (!p) return;
  p->Stop();
  p->gameObject()->SetActive(false);
}
}  // namespace

void FinishView::ShowView() {
  BaseView::ShowView();
  // These start inactive, and the two chains below activate each one when its turn comes.
  SetActive(continueBtn, false);
  SetActive(bonusCoinBoard, false);
  SetActive(awesomeTxt, false);
  if (AudioManager::HapticsOn()) {
    engine::HapticPatterns::PlayPreset(engine::HapticPatterns::PresetType::SUCCESS);
  }
  if (confetVfx) confetVfx->gameObject()->SetActive(true);
  if (starVfx) starVfx->gameObject()->SetActive(true);
  if (confetVfx) confetVfx->Play();
  SetScale(bigCoin, POP_START);
  SetScale(bonusCoinBoard, POP_START);
  SetScale(awesomeTxt, POP_START);

  // The callback can run after the screen is gone, so it holds a Ref and tests it before using any
  // member.
  Ref<FinishView> self = this;
  auto showBoard = [self] {
    if (!self) return;
    SetActive(self->bonusCoinBoard, true);
    SetActive(self->awesomeTxt, true);
    Pop(self->bonusCoinBoard, POP_SECONDS);
    Pop(self->awesomeTxt, POP_SECONDS);
    if (self->starVfx) self->starVfx->Play();
  };
  if (engine::Tween* coin = Pop(bigCoin, POP_SECONDS)) {
    coin->OnComplete(showBoard);
  } else {
    // Without a coin there is no tween to complete, so the board and text are brought in at once.
    showBoard();
  }
  StartCoroutine(ShowContinueIE());
}

engine::Routine FinishView::ShowContinueIE() {
  co_await engine::WaitForSeconds{BUTTON_DELAY};
  SetActive(continueBtn, true);
  SetScale(continueBtn, POP_START);
  Pop(continueBtn, BUTTON_POP_SECONDS);
  co_await engine::WaitForSeconds{BUTTON_POP_SECONDS};
  if (AdsControl* ads = AdsControl::Instance()) ads->ShowInterstital();
}

void FinishView::HideView() {
  BaseView::HideView();
  SetActive(continueBtn, false);
  SetActive(bonusCoinBoard, false);
  SetActive(awesomeTxt, false);
}

void FinishView::NextLevel() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  Continue(CONTINUE_REWARD);
}

void FinishView::AddBonusCoinCB() { Continue(BONUS_REWARD); }

// Without a game controller the screen still closes, but no coins are paid and no level is loaded.
void FinishView::Continue(int coins) {
  StopParticles(confetVfx);
  StopParticles(starVfx);
  HideView();
  if (GameManager* game = Game()) {
    game->AddCoin(coins);
    game->NextLevel();
  }
}
