#pragma once
#include <optional>
#include <string>

// What the game controller, the bottles and the level builder ask of the screens. puzzle/
// declares it and never includes a screen; the screens implement it (ScreensForGame) and app/
// connects it to GameManager::screens. Without a connection the game plays on and no screen
// changes.
class GameScreens {
 public:
  // The sprites of one bottle skin.
  struct BottleSkin {
    std::string body;
    std::string mask;  // the liquid's sprite, also drawn by the hidden-layer cover
  };

  virtual ~GameScreens() = default;

  // --- the screen registry and the in-level screen ---
  // The game screen, the shop and the profile initialise, in this order (once, after the first
  // level is built).
  virtual void InitView() = 0;
  // The game screen's level, undo and coin labels, after a level is rebuilt.
  virtual void InitGameView() = 0;
  virtual void ShowBooster() = 0;
  virtual void HideBooster() = 0;
  // The level-3 guided step that leads to the undo button.
  virtual void ShowBoosterTutorial() = 0;
  // The coin labels of the game screen and of the shop show `shown`.
  virtual void ShowCoins(int shown) = 0;
  // The celebration of a coin gain: the coin icons of the game screen and of the shop swell,
  // the coin sound plays, coins fly to the counter and the icons shrink back.
  virtual void CelebrateCoinGain() = 0;
  // The message popup shows `text`.
  virtual void ShowMessage(const std::string& text) = 0;
  // The level-complete screen.
  virtual void ShowFinishView() = 0;

  // --- achievements (the profile's list) ---
  // The entries that follow the current level take their progress again.
  virtual void GetAchieData() = 0;
  // The popup of milestone entry `entry`.
  virtual void UnlockAchie(int entry) = 0;
  // Counter entry `entry` goes up by one while below its maximum, is stored under `key`, and
  // its popup shows when the maximum is reached.
  virtual void AdvanceCounterAchievement(int entry, const char* key) = 0;

  // --- the tutorial of the first levels ---
  // The tutorial object shows the guide of `level` (1: the first pour, 2: the pouring rule);
  // its step is kept.
  virtual void ShowTutorial(int level) = 0;
  virtual void HideTutorial() = 0;
  // The level-1 guide goes one step on.
  virtual void AdvanceTutorial() = 0;

  // --- the world around the bottles ---
  // The wall behind the bottles.
  virtual void SetBG(int wall) = 0;
  // The point the flying coins aim at follows the camera, whose size follows the rows.
  virtual void UpdateCoinTarget() = 0;
  // Whether there are bottle skins at all; without them the bottles keep their sprites.
  virtual bool HasBottleSkins() const = 0;
  // Bottle skin `skinID` (the shop's bottle item index), or none when there is no such skin.
  virtual std::optional<BottleSkin> FindBottleSkin(int skinID) const = 0;
};
