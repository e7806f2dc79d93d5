#pragma once
#include "puzzle/game_sounds.h"

// The game's sounds as the bottles, the game controller and the level builder see them: each
// sound is the AudioManager source of the same name (WATER_FULL is waterFull, ...) of the
// registered instance, and the haptics switch is its hapticState. With no AudioManager
// registered nothing plays and haptics count as off. It holds nothing, so one instance may
// serve any number of scenes.
class SoundsForGame final : public GameSounds {
 public:
  void Play(SOUND sound) override;
  void Stop(SOUND sound) override;
  bool HapticsOn() const override;
};
