#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/audio_source.h"

struct Mix_Chunk;

namespace engine {

// Plays the game's audio sources through SDL_mixer: each source's clip ("Sounds/<name>") is
// loaded from the asset root as a WAV (or OGG) file on its first play and kept; a playing source
// owns one mixer channel, and its volume (0 when muted) is that channel's volume. A missing or
// broken clip is logged once and the source stays silent.
//
// SDL_mixer is loaded when sound first opens, not linked: a run that plays no sound (a
// screenshot, a test) neither loads it nor the many decoders and sound servers' libraries
// behind it (some MiB of memory). When it cannot be loaded, the game plays silent, as it does
// without an audio device.
class MixerAudioOutput : public AudioOutput {
 public:
  // Opens the audio device; nothing (with a logged error) when there is none.
  static std::shared_ptr<MixerAudioOutput> Open();
  ~MixerAudioOutput() override;

  void Play(const AudioSource& source) override;
  void Stop(const AudioSource& source) override;
  void SetVolume(const AudioSource& source) override;
  bool IsPlaying(const AudioSource& source) const override;

 private:
  MixerAudioOutput() = default;
  Mix_Chunk* Clip(const std::string& clip);
  int ChannelOf(const AudioSource& source) const;

  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;
  std::vector<const AudioSource*> owners_;  // by channel
};

}  // namespace engine
