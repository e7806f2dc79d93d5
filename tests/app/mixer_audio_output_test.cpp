// The window's sound: SDL_mixer is not part of the program until sound opens (a screenshot or a
// headless run never maps it), and once loaded every function the output takes from it works.
// Only with the desktop backend; SDL's dummy audio driver stands in for a sound card.
#ifdef BOTTLES_WITH_DESKTOP
#include "platform/desktop/mixer_audio_output.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "platform/core/resources.h"

namespace {

bool MixerMapped() {
  void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(MixerAudioOutputTest, TheMixerLoadsWhenSoundOpensAndPlaysTheGamesClips) {
  // The test program links what the game links: before sound opens the mixer is not there.
  ASSERT_FALSE(MixerMapped());
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  std::shared_ptr<engine::MixerAudioOutput> out = engine::MixerAudioOutput::Open();
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(MixerMapped());

  engine::AudioSource music, click, missing;
  music.clip = "Sounds/backgroundMusic";
  music.loop = true;
  click.clip = "Sounds/clickBtn";
  click.loop = true;
  missing.clip = "Sounds/noSuchClip";
  out->Play(music);
  out->Play(click);
  out->Play(missing);
  EXPECT_TRUE(out->IsPlaying(music));
  EXPECT_TRUE(out->IsPlaying(click));
  EXPECT_FALSE(out->IsPlaying(missing));
  click.mute = true;
  out->SetVolume(click);
  EXPECT_TRUE(out->IsPlaying(click));  // muted, still playing
  out->Stop(music);
  EXPECT_FALSE(out->IsPlaying(music));
  EXPECT_TRUE(out->IsPlaying(click));
  out.reset();

  // Sound opens again on the library already loaded.
  out = engine::MixerAudioOutput::Open();
  ASSERT_NE(out, nullptr);
  out->Play(music);
  EXPECT_TRUE(out->IsPlaying(music));
}

}  // namespace
#endif
