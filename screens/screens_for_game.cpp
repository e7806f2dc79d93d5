/*
 * Passes the game's requests on to the screens and to the objects around the bottles. Targets are
 * looked up again on each call through Game() or Screens(), and a missing one is skipped, so the
 * game can run without them. Some methods do work of their own: the coin celebration, the advance
 * of counter achievements and the range test for bottle skins.
 */
#include "screens/screens_for_game.h"

#include <cstddef>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "screens/audio_manager.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/coin_fx_target.h"
#include "screens/finish_view.h"
#include "screens/game_view.h"
#include "screens/get_coin_vfx.h"
#include "screens/profile_view.h"
#include "screens/screen_access.h"
#include "screens/shop_view.h"
#include "screens/tutorial.h"
#include "screens/ui_manager.h"

namespace {

constexpr float kCoinIconSwell = 1.25f;
constexpr float kCoinIconBackDelay = 0.75f;
constexpr float kCoinIconBackSeconds = 0.25f;

GameView* TheGameView() {
  UIManager* screens = Screens();
  return screens ? screens->gameView.get() : nullptr;
}

ProfileView* TheProfile() {
  UIManager* screens = Screens();
  return screens ? screens->profileView.get() : nullptr;
}

Tutorial* TheTutorial() {
  GameManager* game = Game();
  return game ? game->tutorial.get() : nullptr;
}

}  // namespace

// --- the screen registry and the in-level screen ----------------------------------------------

void ScreensForGame::InitView() {
  if (UIManager* screens = Screens()) screens->InitView();
}

void ScreensForGame::InitGameView() {
  if (GameView* view = TheGameView()) view->InitView();
}

void ScreensForGame::ShowBooster() {
  if (GameView* view = TheGameView()) view->ShowBooster();
}

void ScreensForGame::HideBooster() {
  if (GameView* view = TheGameView()) view->HideBooster();
}

void ScreensForGame::ShowBoosterTutorial() {
  if (GameView* view = TheGameView()) view->ShowTutorial();
}

// Only the labels change. The game's currentCoin is not touched, so the caller may show a number
// that differs from the balance.
void ScreensForGame::ShowCoins(int shown) {
  UIManager* screens = Screens();
  if (!screens) return;
  std::string text = std::to_string(shown);
  if (screens->gameView && screens->gameView->coinTxt) screens->gameView->coinTxt->text = text;
  if (screens->shopView && screens->shopView->coinTxt) screens->shopView->coinTxt->text = text;
}

// The icons jump to 1.25 times their size, wait 0.75 s and shrink back over 0.25 s, so they are at
// normal size 1 s after the call. The sound and the flying coins start at once and do not wait for
// the icons.
void ScreensForGame::CelebrateCoinGain() {
  UIManager* screens = Screens();
  // Collecting the icons first lets both loops below work on the same set; a missing screen just
  // makes it shorter.
  std::vector<engine::Transform*> icons;
  if (screens && screens->gameView && screens->gameView->coinIconInBoard) {
    icons.push_back(screens->gameView->coinIconInBoard.get());
  }
  if (screens && screens->shopView && screens->shopView->coinIconInBoard) {
    icons.push_back(screens->shopView->coinIconInBoard.get());
  }
  for (engine::Transform* icon : icons) {
    icon->SetLocalScale({kCoinIconSwell, kCoinIconSwell, kCoinIconSwell});
  }
  AudioManager::PlaySound(&AudioManager::flyingCoin);
  GameManager* game = Game();
  if (game && game->getCoinVfx)
    game->getCoinVfx->StartCoroutine(game->getCoinVfx->SpawnCoinVfxIE());
  for (engine::Transform* icon : icons) {
    engine::Tweens::Scale(icon, 1.0f, kCoinIconBackSeconds)
        .SetEase(engine::Ease::LINEAR)
        .SetDelay(kCoinIconBackDelay);
  }
}

// The leading :: picks the free function. Without it the name would resolve to this method, which
// would call itself without end.
void ScreensForGame::ShowMessage(const std::string& text) { ::ShowMessage(text.c_str()); }

void ScreensForGame::ShowFinishView() {
  UIManager* screens = Screens();
  if (screens && screens->finishView) screens->finishView->ShowView();
}

// --- achievements ------------------------------------------------------------------------------

void ScreensForGame::GetAchieData() {
  if (ProfileView* profile = TheProfile()) profile->GetAchieData();
}

void ScreensForGame::UnlockAchie(int entry) {
  if (ProfileView* profile = TheProfile()) profile->UnlockAchie(entry);
}

// Adds one step to a counter, stores it under `key` and lets the profile test the goal. With a
// goal of 10, a value of 9 becomes 10 and the popup is requested; a further call returns early
// because the counter is full. For entries 0 and 4 `key` has to be the preference that
// GetAchieData() reads, or the next refresh would bring back the old count.
void ScreensForGame::AdvanceCounterAchievement(int entry, const char* key) {
  ProfileView* profile = TheProfile();
  if (!profile) return;
  if (entry < 0 || profile->achieDataList.size() <= static_cast<std::size_t>(entry)) return;
  // A reference, not a copy: the increment has to reach the list that CheckUnlockAchie() reads.
  AchievementData& counter = profile->achieDataList[static_cast<std::size_t>(entry)];
  if (counter.currentValue >= counter.maxValue) return;
  counter.currentValue += 1;
  engine::PlayerPrefs::SetInt(key, counter.currentValue);
  profile->CheckUnlockAchie(entry);
}

// --- the tutorial of the first levels ------------------------------------------------------------

void ScreensForGame::ShowTutorial(int level) {
  Tutorial* tutorial = TheTutorial();
  if (!tutorial) return;
  tutorial->gameObject()->SetActive(true);
  // Level 1 selects TYPE1 and every other level TYPE2; the step counter is left as it is.
  tutorial->currentType = level == 1 ? Tutorial::TYPE::TYPE1 : Tutorial::TYPE::TYPE2;
}

void ScreensForGame::HideTutorial() {
  if (Tutorial* tutorial = TheTutorial()) tutorial->gameObject()->SetActive(false);
}

void ScreensForGame::AdvanceTutorial() {
  if (Tutorial* tutorial = TheTutorial()) tutorial->step += 1;
}

// --- the world around the bottles ----------------------------------------------------------------

void ScreensForGame::SetBG(int wall) {
  GameManager* game = Game();
  if (game && game->bgManager) game->bgManager->SetBG(wall);
}

void ScreensForGame::UpdateCoinTarget() {
  GameManager* game = Game();
  if (game && game->levelGen && game->levelGen->coinTarget) game->levelGen->coinTarget->UpdatePos();
}

bool ScreensForGame::HasBottleSkins() const {
  GameManager* game = Game();
  return game && game->bottleSkinManager;
}

// An empty result covers both a missing skin manager and an id out of range, so callers need one
// test only.
std::optional<GameScreens::BottleSkin> ScreensForGame::FindBottleSkin(int skinID) const {
  GameManager* game = Game();
  if (!game || !game->bottleSkinManager) return std::nullopt;
  const auto& bodies = game->bottleSkinManager->tubeSkinList;
  const auto& masks = game->bottleSkinManager->tubeMaskList;
  // The id has to exist in both lists: with 5 bodies and 4 masks, id 4 is refused. Negative ids
  // are turned away before the conversion to an unsigned index, which would make -1 a huge number.
  if (skinID < 0 || skinID >= static_cast<int>(bodies.size()) ||
      skinID >= static_cast<int>(masks.size())) {
    return std::nullopt;
  }
  const auto index = static_cast<std::size_t>(skinID);
  return BottleSkin{bodies[index], masks[index]};
}
