/*
 * Applies the stored switches to the volumes at start-up and gives other components static access
 * to the registered instance.
 */
#include "screens/audio_manager.h"

#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/singleton.h"

using engine::PlayerPrefs;

engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
  int music = PlayerPrefs::GetInt("Music");
  // The stored value is inverted here: 0 becomes state 1 (on), and anything else becomes 0. Music
  // and sound both follow this one key.
  musicState = music == 0 ? 1 : 0;
  ToogleMusic(music == 0);
  ToogleSound(musicState == 1);
  hapticState = PlayerPrefs::GetInt("Haptic") == 0 ? 1 : 0;

  // A copy stands down only for a live, different instance (counting the copies would make two
  // copies created together both destroy themselves).
  engine::ClaimSingleton(instance, this);
}

void AudioManager::ToogleMusic(bool toogle) {
  if (backgroundMusic) backgroundMusic->SetVolume(toogle ? MUSIC_VOLUME : 0.0f);
}

void AudioManager::ToogleSound(bool toogle) {
  for (auto& source : soundList) {
    if (source) source->SetVolume(toogle ? 1.0f : 0.0f);
  }
}

// The caller names a member, not a source, so it is looked up in the live instance at each call,
// and a missing manager or source means silence.
void AudioManager::PlaySound(engine::Ref<engine::AudioSource> AudioManager::*source) {
  AudioManager* manager = instance.get();
  if (!manager) return;
  if (engine::AudioSource* s = (manager->*source).get()) s->Play();
}

bool AudioManager::HapticsOn() {
  AudioManager* manager = instance.get();
  return manager && manager->hapticState == 1;
}
