/*
 * Tracks playback by comparing the game clock with the time stamped by Play, so no per-frame
 * update is needed.
 */
#include "platform/scene/particle_system.h"

#include <cstdint>

#include "platform/core/time.h"

namespace engine {

void ParticleSystem::Play() {
  startedAt_ = Time::time();
  playing_ = true;
  ++playCount_;
  // Unsigned arithmetic wraps without overflow, and the mask keeps the seed non-negative: 0
  // becomes 12345.
  seed = static_cast<int>((static_cast<uint32_t>(seed) * 1103515245u + 12345u) & 0x7fffffffu);
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::isPlaying() const { return playing_ && age() <= duration; }

float ParticleSystem::age() const {
  return startedAt_ < 0 ? 0.0f : static_cast<float>(Time::time() - startedAt_);
}

}  // namespace engine
