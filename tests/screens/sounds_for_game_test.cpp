/*
 * Plays and stops each sound of one table through the game's sound interface and checks the
 * matching audio source of the audio manager. The same table builds the sources and drives the
 * checks, so a new row is covered by both. The last test first runs with no audio manager in the
 * scene, then adds one and flips its haptic switch.
 */
#include "screens/sounds_for_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/audio_manager.h"
#include "screens_fixture.h"

namespace {

using SOUND = GameSounds::SOUND;
using Source = engine::Ref<engine::AudioSource> AudioManager::*;

struct Named {
  SOUND sound;
  Source source;
  const char* name;
};

// Every sound that the game asks for, and the audio manager's source it must be.
const Named kSounds[] = {
    {SOUND::WATER_SHORT_FALL1, &AudioManager::waterShortFall1, "waterShortFall1"},
    {SOUND::WATER_SHORT_FALL2, &AudioManager::waterShortFall2, "waterShortFall2"},
    {SOUND::WATER_LONG_FALL1, &AudioManager::waterLongFall1, "waterLongFall1"},
    {SOUND::WATER_LONG_FALL2, &AudioManager::waterLongFall2, "waterLongFall2"},
    {SOUND::WATER_FULL, &AudioManager::waterFull, "waterFull"},
    {SOUND::BOTTLE_SELECT, &AudioManager::bottleSelect, "bottleSelect"},
    {SOUND::ADD_TUBE, &AudioManager::addTube, "addTube"},
    {SOUND::CLICK_BTN, &AudioManager::clickBtn, "clickBtn"},
    {SOUND::GAME_WIN, &AudioManager::gameWin, "gameWin"},
};

class SoundsForGameTest : public ScreensTest {
 protected:
  // An audio manager whose every game sound is a looping source named after its field.
  AudioManager* MakeAllSounds() {
    engine::GameObject* root = scene.CreateObject("AudioManager");
    auto* audio = root->AddComponent<AudioManager>();
    for (const Named& n : kSounds) {
      auto* source =
          scene.CreateObject(n.name, root->transform())->AddComponent<engine::AudioSource>();
      // A looping source does not run out by itself, so the isPlaying checks show the effect of
      // Play and Stop alone.
      source->loop = true;
      // The row holds a pointer to member, so this fills the field that the row names.
      audio->*n.source = source;
    }
    return audio;
  }

  SoundsForGame sounds;
};

TEST_F(SoundsForGameTest, EachSoundIsTheAudioManagerSourceOfItsName) {
  AudioManager* audio = MakeAllSounds();
  scene.Begin();
  for (const Named& n : kSounds) {
    SCOPED_TRACE(n.name);
    sounds.Play(n.sound);
    // Played() must hold this one name: a sound left from an earlier row would fail here.
    EXPECT_EQ(Played(), std::vector<std::string>{n.name});
    EXPECT_TRUE((audio->*n.source)->isPlaying());
    sounds.Stop(n.sound);
    EXPECT_FALSE((audio->*n.source)->isPlaying());
  }
}

TEST_F(SoundsForGameTest, HapticsFollowTheSwitchAndNothingPlaysWithoutAnAudioManager) {
  // This part must come before MakeAllSounds, while the scene has no audio manager.
  EXPECT_FALSE(sounds.HapticsOn()) << "no audio manager: haptics count as off";
  sounds.Play(SOUND::WATER_FULL);
  sounds.Stop(SOUND::WATER_FULL);
  EXPECT_TRUE(Played().empty());

  AudioManager* audio = MakeAllSounds();
  scene.Begin();
  EXPECT_TRUE(sounds.HapticsOn());
  // The switch is read at each call, so no restart is needed after changing it.
  audio->hapticState = 0;
  EXPECT_FALSE(sounds.HapticsOn());
}

}  // namespace
