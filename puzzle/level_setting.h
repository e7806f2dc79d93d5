#pragma once
#include <vector>

#include "puzzle/level.h"

// One level asset: the bottles of the first and the second row, left to right. An empty
// second row makes a one-row level.
struct LevelSetting {
  std::vector<Level> bottlesInFirstRow;
  std::vector<Level> bottlesInSecondRow;

  bool operator==(const LevelSetting&) const = default;
};
