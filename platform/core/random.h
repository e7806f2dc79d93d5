#pragma once
#include <cstdint>

namespace engine {

// The engine's random generator (not for secrets: see the crypto layer for that).
class Random {
 public:
  static void InitState(uint32_t seed);
  // An integer in [minInclusive, maxExclusive); min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value();
};

}  // namespace engine
