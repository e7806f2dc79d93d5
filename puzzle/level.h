#pragma once
#include <vector>

// One bottle of a level asset: the palette index of each liquid layer, bottom layer first.
// The length is the number of layers the bottle starts with, 0 (empty) to 4 (full).
struct Level {
  std::vector<int> volumeIndex;

  bool operator==(const Level&) const = default;
};
