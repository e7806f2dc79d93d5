#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/audio_source.h"

// The game's sound sources and the two player switches: music-and-sound and haptics. Every
// other component plays a sound by calling Play on one of the named sources, and tests
// hapticState before playing a haptic preset. One instance, reached through `instance`,
// lives for the whole run.
//
// The switches are stored inverted: "Music" / "Haptic" hold 0 (or are absent) for on and any
// other value for off, while musicState / hapticState are 1 for on.
class AudioManager : public engine::Component {
  ENGINE_COMPONENT(AudioManager)
 public:
  static constexpr float MUSIC_VOLUME = 0.35f;

  engine::Ref<engine::AudioSource> waterShortFall1;
  engine::Ref<engine::AudioSource> waterShortFall2;
  engine::Ref<engine::AudioSource> waterLongFall1;
  engine::Ref<engine::AudioSource> waterLongFall2;
  engine::Ref<engine::AudioSource> waterFull;
  engine::Ref<engine::AudioSource> bottleSelect;
  engine::Ref<engine::AudioSource> addTube;
  engine::Ref<engine::AudioSource> clickBtn;
  engine::Ref<engine::AudioSource> flyingCoin;
  engine::Ref<engine::AudioSource> cat;
  engine::Ref<engine::AudioSource> gameWin;
  engine::Ref<engine::AudioSource> backgroundMusic;
  // The sources that the sound switch turns on and off (chosen in the scene).
  std::vector<engine::Ref<engine::AudioSource>> soundList;

  // The registered instance; reads as none before registration and once it is destroyed.
  static engine::Ref<AudioManager> instance;

  int32_t musicState = 1;
  int32_t hapticState = 1;

  // Reads the switches and sets the volumes, then registers (or, when another live instance
  // is registered, destroys this copy's object).
  void Awake() override;

  // Music volume MUSIC_VOLUME when on, else 0.
  void ToogleMusic(bool toogle);
  // Every member of soundList, in order, to volume 1 when on, else 0.
  void ToogleSound(bool toogle);

  // Plays the named source of the registered instance, if both exist; a source that is
  // already playing restarts. Callers: AudioManager::PlaySound(&AudioManager::clickBtn).
  static void PlaySound(engine::Ref<engine::AudioSource> AudioManager::*source);
  // Whether haptic patterns may play: the registered instance has haptics on.
  static bool HapticsOn();
};
