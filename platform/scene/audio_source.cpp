/*
 * Keeps each source's playing state and passes changes on to one output shared by all sources,
 * when one is set.
 */
#include "platform/scene/audio_source.h"

namespace engine {
namespace {
std::shared_ptr<AudioOutput>& Out() {
  static std::shared_ptr<AudioOutput> out;
  return out;
}
std::vector<std::string>& Played() {
  static std::vector<std::string> p;
  return p;
}
}  // namespace

void AudioSource::SetOutput(std::shared_ptr<AudioOutput> out) { Out() = std::move(out); }
AudioOutput* AudioSource::Output() { return Out().get(); }

std::vector<std::string> AudioSource::TakePlayed() {
  std::vector<std::string> p;
  p.swap(Played());
  return p;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  playing_ = true;
  // The cap bounds the log when nobody calls TakePlayed; later plays still reach the output but go
  // unrecorded.
  if (Played().size() < 10000) Played().push_back(name());
  if (Out()) Out()->Play(*this);
}

void AudioSource::Stop() {
  // Makes repeated stops harmless, as when OnDestroy follows OnDisable.
  if (!playing_) return;
  playing_ = false;
  if (Out()) Out()->Stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  // Without an output nothing tells when a clip ends, so only a looping source counts as still
  // playing.
  return Out() ? Out()->IsPlaying(*this) : loop;
}

void AudioSource::SetVolume(float v) {
  volume = v < 0 ? 0 : (v > 1 ? 1 : v);
  if (Out()) Out()->SetVolume(*this);
}

void AudioSource::SetMute(bool m) {
  mute = m;
  if (Out()) Out()->SetVolume(*this);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
