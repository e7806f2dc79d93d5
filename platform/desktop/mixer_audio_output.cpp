#include "platform/desktop/mixer_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

int MixVolume(const AudioSource& s) {
  if (s.mute) return 0;
  return static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::shared_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("desktop: no sound (") + SDL_GetError() + "); the game plays silent");
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("desktop: no sound (") + Mix_GetError() + "); the game plays silent");
    // The audio subsystem stays up until SDL_Quit: shutting it down here waits for SDL's
    // device-watching thread to wake (up to a tenth of a second before the first picture).
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::shared_ptr<MixerAudioOutput> out(new MixerAudioOutput());
  out->owners_.assign(kChannels, nullptr);
  return out;
}

MixerAudioOutput::~MixerAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioOutput::Clip(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  std::optional<std::string> path;
  for (const char* ext : {".wav", ".ogg", ""}) {
    if ((path = Resources::Find(clip + ext))) break;
  }
  if (!path) {
    if (missing_.insert(clip).second)
      Log::Error("desktop: the sound " + Log::Escape(clip) + " is missing");
  } else if (!(chunk = Mix_LoadWAV(path->c_str()))) {
    if (missing_.insert(clip).second)
      Log::Error("desktop: the sound " + Log::Escape(clip) + " cannot be read: " + Mix_GetError());
  }
  chunks_[clip] = chunk;
  return chunk;
}

int MixerAudioOutput::ChannelOf(const AudioSource& source) const {
  for (size_t i = 0; i < owners_.size(); ++i) {
    if (owners_[i] == &source) return static_cast<int>(i);
  }
  return -1;
}

void MixerAudioOutput::Play(const AudioSource& source) {
  // Playing again restarts.
  Stop(source);
  Mix_Chunk* chunk = Clip(source.clip);
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, source.loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(owners_.size())) return;
  owners_[static_cast<size_t>(ch)] = &source;
  Mix_Volume(ch, MixVolume(source));
}

void MixerAudioOutput::Stop(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch < 0) return;
  owners_[static_cast<size_t>(ch)] = nullptr;
  Mix_HaltChannel(ch);
}

void MixerAudioOutput::SetVolume(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch >= 0) Mix_Volume(ch, MixVolume(source));
}

bool MixerAudioOutput::IsPlaying(const AudioSource& source) const {
  int ch = ChannelOf(source);
  return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace engine
