#pragma once
#include <vector>

#include "platform/core/math.h"

// One palette. Index i of every palette stands for the same liquid, so a level asset shows
// in any palette.
struct ColorConfig {
  std::vector<engine::Color> colorList;
};
