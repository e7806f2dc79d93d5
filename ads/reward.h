#pragma once
#include <string>

// The first network's record of an earned reward. No receiver in the game reads it.
struct Reward {
  std::string type;
  double amount = 0;
};
