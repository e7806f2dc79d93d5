#pragma once
#include <cstdint>

// The sounds that the bottles, the game controller and the level builder play, and the
// player's haptics switch. puzzle/ declares it; the screens' audio manager fills it
// (SoundsForGame) and app/ connects it to GameManager::sounds. Without a connection nothing
// plays and haptics count as off.
class GameSounds {
 public:
  enum class SOUND : int32_t {
    WATER_SHORT_FALL1,
    WATER_SHORT_FALL2,
    WATER_LONG_FALL1,
    WATER_LONG_FALL2,
    WATER_FULL,
    BOTTLE_SELECT,
    ADD_TUBE,
    CLICK_BTN,
    GAME_WIN,
  };

  virtual ~GameSounds() = default;

  // Plays `sound`; a sound already playing restarts.
  virtual void Play(SOUND sound) = 0;
  virtual void Stop(SOUND sound) = 0;
  // Whether haptic patterns may play.
  virtual bool HapticsOn() const = 0;
};
