#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/math.h"

// The snapshot of one bottle for undo: all four colour slots (the leftovers above the layer
// count included) and the layer count.
struct Tube {
  std::string tubeName;  // not read
  std::array<engine::Color, 4> tubeColors{};
  int32_t numberOfColorInBottle = 4;
};
