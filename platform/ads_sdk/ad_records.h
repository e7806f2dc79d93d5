#pragma once
#include <cstdint>
#include <string>

// Plain records of the first advertising network's API.
namespace engine::ads {

// What an ad is asked for with. The game asks with no options.
struct AdRequest {};

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
  // The network's standard banner.
  static AdSize Banner() { return {320, 50}; }
};

// Where a banner sits on the screen.
enum class AdPosition { TOP, BOTTOM };

// Why a load or a showing failed.
struct AdError {
  int code = 0;
  std::string message;
  // The network's text of the error: "Code: 3, Message: No fill."
  std::string ToString() const;
};

// What an ad earned: value in millionths of the currency unit, as the network reports it.
struct AdValue {
  int64_t value = 0;
  std::string currencyCode;
};

// What a rewarded ad grants once the player has earned it.
struct Reward {
  std::string type;
  double amount = 0;
};

// The network's answer to its initialisation.
struct InitializationStatus {
  std::string description;
};

}  // namespace engine::ads
