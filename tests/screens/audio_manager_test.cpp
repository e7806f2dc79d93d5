/*
 * Checks how AudioManager turns the stored Music and Haptic switches into states and volumes, and
 * which copy ends up as the static instance when several are made or destroyed. MakeAudio builds a
 * manager with its sources and scene.Begin() wakes it, so a preference has to be stored before
 * that call to be read. Frames are stepped by hand because a destroyed object goes away only as a
 * frame runs. The last test drives the same switches through ProfileView.
 */
#include "screens/audio_manager.h"

#include <gtest/gtest.h>

#include "screens/profile_view.h"
#include "screens_fixture.h"

namespace {

// One row of stored input followed by the results expected from it. Storage is inverted: 0 means
// on, while 1, 2 or 5 mean off. With -1 the test leaves the key unwritten, which must count as on.
struct SwitchCase {
  const char* name;
  int music;   // -1: absent
  int haptic;  // -1: absent
  int musicState;
  float musicVolume;
  float soundVolume;
  int hapticState;
};

class AudioSwitchTest : public ScreensTest, public ::testing::WithParamInterface<SwitchCase> {};

// In the row MusicOff, Music = 1 gives musicState 0 and silences both the background music and the
// effects in soundList. In StoredOn, Music = 0 gives state 1, with 0.35 for the music and 1 for
// the effects.
TEST_P(AudioSwitchTest, TheStoredSwitchesAreReadInvertedWhenCreated) {
  const SwitchCase& c = GetParam();
  if (c.music >= 0) engine::PlayerPrefs::SetInt("Music", c.music);
  if (c.haptic >= 0) engine::PlayerPrefs::SetInt("Haptic", c.haptic);
  AudioManager* audio = MakeAudio();
  // A source outside soundList keeps its scene volume.
  auto* other =
      scene.CreateObject("other", audio->transform())->AddComponent<engine::AudioSource>();
  other->volume = 0.6f;
  // 0.5 is neither of the expected results, so the later check proves that waking the manager
  // wrote the volume.
  for (auto& s : audio->soundList) s->volume = 0.5f;
  scene.Begin();

  EXPECT_EQ(audio->musicState, c.musicState);
  EXPECT_FLOAT_EQ(audio->backgroundMusic->volume, c.musicVolume);
  for (auto& s : audio->soundList) EXPECT_FLOAT_EQ(s->volume, c.soundVolume) << s->name();
  EXPECT_FLOAT_EQ(other->volume, 0.6f);
  EXPECT_EQ(audio->hapticState, c.hapticState);
  EXPECT_EQ(AudioManager::HapticsOn(), c.hapticState == 1);
}

INSTANTIATE_TEST_SUITE_P(Prefs, AudioSwitchTest,
                         ::testing::Values(SwitchCase{"FirstLaunch", -1, -1, 1, 0.35f, 1.0f, 1},
                                           SwitchCase{"StoredOn", 0, 0, 1, 0.35f, 1.0f, 1},
                                           SwitchCase{"MusicOff", 1, -1, 0, 0.0f, 0.0f, 1},
                                           SwitchCase{"AnyOtherValueIsOff", 2, 5, 0, 0.0f, 0.0f,
                                                      0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, TwoCopiesMadeTogetherLeaveExactlyOneRegistered) {
  AudioManager* first = MakeAudio("AudioA");
  AudioManager* second = MakeAudio("AudioB");
  // A Ref reads false once its object is destroyed, so the test can ask what became of each copy
  // without touching a dead pointer.
  engine::Ref<engine::GameObject> a = first->gameObject();
  engine::Ref<engine::GameObject> b = second->gameObject();
  scene.Begin();
  scene.Frame(FRAME);

  ASSERT_TRUE(a) << "the first copy must survive";
  EXPECT_FALSE(b) << "the second copy destroys itself";
  EXPECT_EQ(AudioManager::instance.get(), first);
  EXPECT_TRUE(a->keepAcrossScenes());
}

TEST_F(ScreensTest, ALaterCopyGivesWayToTheLiveInstance) {
  AudioManager* first = MakeAudio("AudioA");
  scene.Begin();
  AudioManager* later = MakeAudio("AudioB");  // wakes at once in the running scene
  engine::Ref<engine::GameObject> b = later->gameObject();
  scene.Frame(FRAME);
  EXPECT_FALSE(b);
  EXPECT_EQ(AudioManager::instance.get(), first);
}

TEST_F(ScreensTest, ACopyMadeAfterTheInstanceWasDestroyedTakesItsPlace) {
  AudioManager* first = MakeAudio("AudioA");
  scene.Begin();
  // Destroyed in this frame, not yet gone: the new copy must not give way to it.
  scene.Destroy(first->gameObject());
  AudioManager* second = MakeAudio("AudioB");
  engine::Ref<engine::GameObject> b = second->gameObject();
  scene.Frame(FRAME);
  ASSERT_TRUE(b);
  EXPECT_EQ(AudioManager::instance.get(), second);

  // And once it is gone as well.
  scene.Destroy(second->gameObject());
  // Completes the destruction. The third copy therefore wakes with an empty instance, whereas the
  // second one woke while the old object was still present.
  scene.Frame(FRAME);
  EXPECT_FALSE(AudioManager::instance);
  AudioManager* third = MakeAudio("AudioC");
  scene.Frame(FRAME);
  EXPECT_EQ(AudioManager::instance.get(), third);
}

TEST_F(ScreensTest, PlayingWithoutAnAudioManagerDoesNothing) {
  // The sound is named by a pointer to member, so the caller needs no manager in order to name it.
  AudioManager::PlaySound(&AudioManager::clickBtn);
  EXPECT_TRUE(Played().empty());
  EXPECT_FALSE(AudioManager::HapticsOn());
}

TEST_F(ScreensTest, TheProfileSwitchesStoreInvertedAndTakeEffectAtOnce) {
  // Starting from a stored 1 makes the first toggle go from off to on and the second one back to
  // off.
  engine::PlayerPrefs::SetInt("Music", 1);
  AudioManager* audio = MakeAudio();
  auto* profile = MakeView<ProfileView>("Profile", false);
  auto* icon = scene.CreateObject("SoundIcon")->AddComponent<engine::Image>();
  auto* hapticIcon = scene.CreateObject("HapticIcon")->AddComponent<engine::Image>();
  profile->soundIcon = icon;
  profile->hapticIcon = hapticIcon;
  profile->soundOn = "on";
  profile->soundOff = "off";
  profile->hapticOn = "hOn";
  profile->hapticOff = "hOff";
  scene.Begin();
  profile->InitView();
  EXPECT_EQ(icon->sprite, "off");

  profile->ToggleSound();
  // The default of -1 tells a stored 0 apart from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Music", -1), 0);
  EXPECT_EQ(audio->musicState, 1);
  EXPECT_EQ(icon->sprite, "on");
  EXPECT_FLOAT_EQ(audio->backgroundMusic->volume, 0.35f);
  for (auto& s : audio->soundList) EXPECT_FLOAT_EQ(s->volume, 1.0f);

  profile->ToggleSound();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Music"), 1);
  EXPECT_FLOAT_EQ(audio->backgroundMusic->volume, 0.0f);
  for (auto& s : audio->soundList) EXPECT_FLOAT_EQ(s->volume, 0.0f);

  profile->ToggleHaptic();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Haptic"), 1);
  EXPECT_EQ(audio->hapticState, 0);
  EXPECT_EQ(hapticIcon->sprite, "hOff");
  EXPECT_TRUE(Played().empty()) << "the switches play no sound";
  profile->ToggleHaptic();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Haptic", -1), 0);
  EXPECT_EQ(audio->hapticState, 1);
}

}  // namespace
