/*
 * Handles the in-level buttons, the undo count and the guided step. Paid actions share one
 * pattern: compare the price with the game's coins, warn and return when they fall short,
 * otherwise call SubCoin() and grant the purchase. The hint panel opens for coins or for a
 * rewarded video, and both ways meet in ShowHintViewCB(), which also ends the charge for the rest
 * of the run.
 */
#include "screens/game_view.h"

#include <string>

#include "ads/rewarded_video.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "puzzle/game_manager.h"
#include "screens/audio_manager.h"
#include "screens/profile_view.h"
#include "screens/screen_access.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"

using engine::PlayerPrefs;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->interactable = on;
}
}  // namespace

void GameView::InitView() {
  GameManager* game = Game();
  if (levelTxt && game) levelTxt->text = "Level " + std::to_string(game->currentLv);
  undoRemain = PlayerPrefs::GetInt("Undo");
  if (coinTxt && game) coinTxt->text = std::to_string(game->currentCoin);
  RefreshUndo();
}

// The number and the refill marks exclude each other: with steps left the count shows, at zero the
// description and the icon show instead.
void GameView::RefreshUndo() {
  bool left = undoRemain > 0;
  if (remainUndoTxt) {
    remainUndoTxt->gameObject()->SetActive(left);
    if (left) remainUndoTxt->text = std::to_string(undoRemain);
  }
  SetActive(undoDes, !left);
  SetActive(undoRWIcon, !left);
}

void GameView::Undo() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  GameManager* game = Game();
  if (!game) return;
  // With no step left, 399 coins bring the warning, while 400 are enough for a refill to 6 steps.
  // ProcessUndo() is not called on this branch, so the player has to press again to take back a
  // pour.
  if (undoRemain <= 0) {
    if (game->currentCoin < UNDO_REFILL_PRICE) {
      ShowMessage(WarningView::NO_ENOUGH_COINS);
      return;
    }
    game->SubCoin(UNDO_REFILL_PRICE);
    UndoCB();
  } else if (game->CanUndo()) {
    // The step is spent and stored before the undo runs, even when the undo is refused
    // because the last pour is still running.
    undoRemain -= 1;
    PlayerPrefs::SetInt("Undo", undoRemain);
    game->ProcessUndo();
    RefreshUndo();
  }
  // The early return after the coin warning keeps the guided step open, while a paid refill closes
  // it just as an undo does. finishFinalTut makes this happen once.
  if (game->currentLv == GUIDED_LEVEL && !game->finishFinalTut) {
    HideTutorial();
    game->finishFinalTut = true;
  }
}

// Sets the field and the preference together, because InitView() reads the count back from "Undo"
// and would otherwise restore the old one.
void GameView::UndoCB() {
  undoRemain = UNDO_REFILL_STEPS;
  PlayerPrefs::SetInt("Undo", UNDO_REFILL_STEPS);
  if (remainUndoTxt) {
    remainUndoTxt->gameObject()->SetActive(true);
    remainUndoTxt->text = std::to_string(UNDO_REFILL_STEPS);
  }
  SetActive(undoDes, false);
  SetActive(undoRWIcon, false);
}

void GameView::Replay() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  if (GameManager* game = Game()) game->ReplayGame();
}

void GameView::MoreBottle() { AudioManager::PlaySound(&AudioManager::clickBtn); }

void GameView::ShowShop() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  UIManager* screens = Screens();
  if (screens && screens->shopView) static_cast<BaseView*>(screens->shopView.get())->ShowView();
}

void GameView::ShowProfile() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  UIManager* screens = Screens();
  if (screens && screens->profileView) {
    // ShowView() is virtual, so the call through BaseView still runs the profile screen's own
    // version.
    static_cast<BaseView*>(screens->profileView.get())->ShowView();
  }
}

void GameView::ShowLevelBonusView() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  AudioManager::PlaySound(&AudioManager::cat);
  UIManager* screens = Screens();
  if (screens && screens->bonusLevelView) screens->bonusLevelView->ShowView();
}

void GameView::ShowHintView() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  GameManager* game = Game();
  if (!game) return;
  // unlockHintView lives in memory only, so the price is due again after the app restarts.
  if (!unlockHintView) {
    if (game->currentCoin < HINT_PRICE) {
      ShowMessage(WarningView::NO_ENOUGH_COINS);
      return;
    }
    game->SubCoin(HINT_PRICE);
  }
  ShowHintViewCB();
}

// The common end of the coin and video paths. It tests no payment, so callers must settle that
// first.
void GameView::ShowHintViewCB() {
  UIManager* screens = Screens();
  if (screens && screens->hintView) screens->hintView->ShowView();
  if (!unlockHintView) {
    SetActive(hintRWIcon, false);
    unlockHintView = true;
  }
}

// Both callbacks hold a Ref and test it, since an answer may arrive after the screen is gone. The
// first grants the hint directly; the second plays another video and grants it from that video's
// callback.
void GameView::WatchAds() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  engine::Ref<GameView> self = this;
  RequestRewardedVideo(
      [self](const Reward& reward) {
        if (self) self->EarnReward(reward);
      },
      [self] {
        if (self) self->ShowRWVideoAds();
      });
}

void GameView::EarnReward(const Reward& /*reward*/) { ShowHintViewCB(); }

void GameView::ShowRWVideoAds() {
  engine::Ref<GameView> self = this;
  PlayRewardedVideo([self] {
    if (self) self->ShowHintViewCB();
  });
}

void GameView::ShowBooster() { SetActive(booster, true); }

void GameView::HideBooster() { SetActive(booster, false); }

void GameView::ShowTutorial() {
  // The guided step covers everything but the undo button, and it closes only on an undo
  // that is not refused: opened with no step left and too few coins to buy more, it would
  // never close and the level could not be played on.
  GameManager* game = Game();
  if (undoRemain <= 0 && (!game || game->currentCoin < UNDO_REFILL_PRICE)) return;
  ShowBooster();
  SetActive(boosterMask, true);
  SetInteractable(replayBtn, false);
  SetInteractable(hintBtn, false);
  SetActive(boosterTut, true);
}

// The booster panel itself stays shown; only the mask and the pointer are removed.
void GameView::HideTutorial() {
  SetActive(boosterMask, false);
  SetInteractable(replayBtn, true);
  SetInteractable(hintBtn, true);
  SetActive(boosterTut, false);
}
