#pragma once
#include <vector>

// One bottle of a level asset: the palette index of each liquid layer, bottom layer first.
// The length is the number of layers the bottle starts with, 0 (empty) to 4 (full).
struct Level {
  // No bottle ever holds more layers than this.
  static constexpr int MAX_LAYERS = 4;

  std::vector<int> volumeIndex;

  bool operator==(const Level&) const = default;
};
