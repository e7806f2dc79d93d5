#include "screens/audio_manager.h"

#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"

using engine::PlayerPrefs;

engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
  int music = PlayerPrefs::GetInt("Music");
  musicState = music == 0 ? 1 : 0;
  ToogleMusic(music == 0);
  ToogleSound(musicState == 1);
  hapticState = PlayerPrefs::GetInt("Haptic") == 0 ? 1 : 0;

  // A copy stands down only for a live, different instance. Counting the copies instead would
  // make two copies created together both destroy themselves (neither is gone until the end
  // of the frame), and a copy created in the frame the registered one was destroyed would
  // wrongly give way to it.
  AudioManager* registered = instance.get();
  if (registered && registered != this && !registered->gameObject()->destroyPending()) {
    gameObject()->scene()->Destroy(gameObject());
    return;
  }
  instance = this;
  gameObject()->scene()->KeepAcrossScenes(gameObject());
}

void AudioManager::ToogleMusic(bool toogle) {
  if (backgroundMusic) backgroundMusic->SetVolume(toogle ? MUSIC_VOLUME : 0.0f);
}

void AudioManager::ToogleSound(bool toogle) {
  for (auto& source : soundList) {
    if (source) source->SetVolume(toogle ? 1.0f : 0.0f);
  }
}

void AudioManager::PlaySound(engine::Ref<engine::AudioSource> AudioManager::*source) {
  AudioManager* manager = instance.get();
  if (!manager) return;
  if (engine::AudioSource* s = (manager->*source).get()) s->Play();
}

bool AudioManager::HapticsOn() {
  AudioManager* manager = instance.get();
  return manager && manager->hapticState == 1;
}
