#pragma once
#include <map>
#include <string>

#include "platform/ads_sdk/ad_records.h"

// Plain records of the local placeholder networks: what they show, how they are set up, and
// what they report of themselves.
namespace engine::ads {

// The kinds of full-screen placeholder.
enum class PlaceholderKind { INTERSTITIAL, REWARDED };

// A full-screen placeholder that covers the game while a network "shows an ad".
struct FullScreenPlaceholder {
  PlaceholderKind kind = PlaceholderKind::INTERSTITIAL;
  std::string unitId;
  std::string title;    // says that it stands in for an advertisement
  double duration = 0;  // seconds until it counts as watched and closes itself
};

// The banner strip.
struct BannerPlaceholder {
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::BOTTOM;
  std::string title;
};

// A failure that a placeholder network plays, for every unit and format it serves.
enum class PlaceholderFailure {
  NONE,
  NEVER_READY,  // loads are never answered
  LOAD_FAILS,   // loads are answered with a failure after the load delay
  SHOW_FAILS,   // loads succeed; every showing fails to open
};

// How a placeholder network behaves. Times are seconds of the engine's unscaled clock.
struct PlaceholderSettings {
  double initializeSeconds = 0.5;
  double loadSeconds = 2;
  double interstitialSeconds = 5;
  double rewardedSeconds = 30;
  PlaceholderFailure failure = PlaceholderFailure::NONE;
};

// The video network also has a device check and a fixed set of units; a unit not listed here
// does not exist (its loads and showings fail with INVALID_ARGUMENT).
struct VideoPlaceholderSettings : PlaceholderSettings {
  bool supported = true;
  std::map<std::string, PlaceholderKind> units;
};

// What a placeholder network says of itself, for a state dump.
struct PlaceholderNetworkState {
  bool initialized = false;
  std::map<std::string, bool> ready;  // by unit id: an ad of that unit can show now
  std::string showingUnit;            // the unit whose placeholder is in front, or empty
};

}  // namespace engine::ads
