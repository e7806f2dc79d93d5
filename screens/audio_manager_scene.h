#pragma once

namespace engine {
class ConfigValue;
class Scene;
}  // namespace engine

class AudioManager;

// Builds "AudioManager" with one child object per sound source, named after its field and
// playing "Sounds/<field>"; the "audio" section of `cfg` says which loop ("loop"), which play
// when the scene begins ("playOnAwake") and which go into "soundList" (an unknown name there is
// logged).
AudioManager* BuildAudioManager(engine::Scene& scene, const engine::ConfigValue& cfg);
