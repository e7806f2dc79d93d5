/*
 * Draws all numbers from one process-wide generator with a fixed starting seed, so runs repeat the
 * same sequence unless InitState reseeds it.
 */
#include "platform/core/random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen(0x5eed1234u);
  return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() {
  // A float holds 24-bit integers exactly, so both 0 and 1 can come out.
  return static_cast<float>(Gen()() & 0xffffff) / static_cast<float>(0xffffff);
}

}  // namespace engine
