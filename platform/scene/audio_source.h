#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class AudioSource;

// Where sound goes: the desktop backend plays clips through the mixer; without one, sources
// only keep their state. Every Play is also noted in a log that the headless runner reads.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(const AudioSource& source) = 0;
  virtual void Stop(const AudioSource& source) = 0;
  virtual void SetVolume(const AudioSource& source) = 0;
  virtual bool IsPlaying(const AudioSource& source) const = 0;
};

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  std::string clip;  // asset name of the sound ("Sounds/pour" ...)
  float volume = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void SetVolume(float v);
  void SetMute(bool m);

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void SetOutput(std::shared_ptr<AudioOutput> out);
  static AudioOutput* Output();
  // Names of the sources played since the last call (object names, in order), then cleared.
  static std::vector<std::string> TakePlayed();

 private:
  bool playing_ = false;
};

}  // namespace engine
