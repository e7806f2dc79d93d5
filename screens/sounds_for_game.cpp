/*
 * Translates the game's sound names into AudioManager sources: SourceOf picks a pointer to the
 * matching member, which Play hands to PlaySound and Stop applies to the registered instance.
 */
#include "screens/sounds_for_game.h"

#include "screens/audio_manager.h"

namespace {

using Source = engine::Ref<engine::AudioSource> AudioManager::*;

// A pointer to member names a source without needing an AudioManager, so the lookup itself works
// even when none is registered.
Source SourceOf(GameSounds::SOUND sound) {
  using SOUND = GameSounds::SOUND;
  switch (sound) {
    case SOUND::WATER_SHORT_FALL1:
      return &AudioManager::waterShortFall1;
    case SOUND::WATER_SHORT_FALL2:
      return &AudioManager::waterShortFall2;
    case SOUND::WATER_LONG_FALL1:
      return &AudioManager::waterLongFall1;
    case SOUND::WATER_LONG_FALL2:
      return &AudioManager::waterLongFall2;
    case SOUND::WATER_FULL:
      return &AudioManager::waterFull;
    case SOUND::BOTTLE_SELECT:
      return &AudioManager::bottleSelect;
    case SOUND::ADD_TUBE:
      return &AudioManager::addTube;
    case SOUND::CLICK_BTN:
      return &AudioManager::clickBtn;
    case SOUND::GAME_WIN:
      return &AudioManager::gameWin;
  }
  // Reached only by a value that matches no case; Play and Stop both test for null.
  return nullptr;
}

}  // namespace

void SoundsForGame::Play(SOUND sound) {
  if (Source source = SourceOf(sound)) AudioManager::PlaySound(source);
}

void SoundsForGame::Stop(SOUND sound) {
  AudioManager* manager = AudioManager::instance.get();
  Source source = SourceOf(sound);
  // Both are checked before the member access below, which needs a real object and a real member.
  if (!manager || !source) return;
  if (engine::AudioSource* s = (manager->*source).get()) s->Stop();
}

bool SoundsForGame::HapticsOn() const { return AudioManager::HapticsOn(); }
