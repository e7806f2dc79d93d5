#include "platform/desktop/mixer_audio_output.h"

#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/core/resources.h"

namespace engine {

namespace {
constexpr int kChannels = 32;

// SDL_mixer's library: its name is the same for every SDL_mixer 2 release.
static_assert(SDL_MIXER_MAJOR_VERSION == 2);
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// The functions of SDL_mixer that sound uses, taken from the library once it is loaded (it stays
// loaded to the end of the run).
struct Mixer {
  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_LoadWAV) LoadWAV;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_Volume) Volume;
  decltype(&::Mix_Playing) Playing;
};

// Loads SDL_mixer the first time it is called; null when the library or one of its functions
// is not there (every time; `why` then says what is missing).
const Mixer* LoadMixer(std::string* why) {
  static std::string failure;
  static const Mixer* const loaded = []() -> const Mixer* {
    static Mixer mixer;
    void* library = SDL_LoadObject(kMixerLibrary);
    if (!library) {
      failure = SDL_GetError();
      return nullptr;
    }
    auto take = [&](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          SDL_LoadFunction(library, name));
      if (!function && failure.empty()) failure = SDL_GetError();
    };
    take(mixer.OpenAudio, "Mix_OpenAudio");
    take(mixer.AllocateChannels, "Mix_AllocateChannels");
    take(mixer.HaltChannel, "Mix_HaltChannel");
    take(mixer.FreeChunk, "Mix_FreeChunk");
    take(mixer.CloseAudio, "Mix_CloseAudio");
    take(mixer.LoadWAV, "Mix_LoadWAV");
    take(mixer.PlayChannel, "Mix_PlayChannel");
    take(mixer.Volume, "Mix_Volume");
    take(mixer.Playing, "Mix_Playing");
    if (failure.empty()) return &mixer;
    SDL_UnloadObject(library);
    return nullptr;
  }();
  if (!loaded && why) *why = failure;
  return loaded;
}

// The loaded library's functions (an output exists only once they are loaded).
const Mixer& Mix() { return *LoadMixer(nullptr); }

// Clamps the volume to 0 to 1 and maps it onto SDL_mixer's 0 to 128: 0.5 becomes 64.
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
  if (std::string why; !LoadMixer(&why)) {
    Log::Error("desktop: no sound (" + why + "); the game plays silent");
    return nullptr;
  }
  if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("desktop: no sound (") + Mix_GetError() + "); the game plays silent");
    // The audio subsystem stays up until SDL_Quit: shutting it down here waits for SDL's
    // device-watching thread to wake (up to a tenth of a second before the first picture).
    return nullptr;
  }
  Mix().AllocateChannels(kChannels);
  std::shared_ptr<MixerAudioOutput> out(new MixerAudioOutput());
  out->owners_.assign(kChannels, nullptr);
  return out;
}

MixerAudioOutput::~MixerAudioOutput() {
  Mix().HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) {
    if (chunk) Mix().FreeChunk(chunk);
  }
  Mix().CloseAudio();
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
  } else if (!(chunk = Mix().LoadWAV(path->c_str()))) {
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
  int ch = Mix().PlayChannel(-1, chunk, source.loop ? -1 : 0);
  if (ch < 0 || ch >= static_cast<int>(owners_.size())) return;
  owners_[static_cast<size_t>(ch)] = &source;
  Mix().Volume(ch, MixVolume(source));
}

void MixerAudioOutput::Stop(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch < 0) return;
  owners_[static_cast<size_t>(ch)] = nullptr;
  Mix().HaltChannel(ch);
}

void MixerAudioOutput::SetVolume(const AudioSource& source) {
  int ch = ChannelOf(source);
  if (ch >= 0) Mix().Volume(ch, MixVolume(source));
}

bool MixerAudioOutput::IsPlaying(const AudioSource& source) const {
  int ch = ChannelOf(source);
  return ch >= 0 && Mix().Playing(ch) != 0;
}

}  // namespace engine
