#pragma once
#include <nlohmann/json.hpp>

#include "platform/ads_sdk/placeholder_records.h"

class AdsControl;

// Reading of assets/config/ads.json. A missing section or a mistyped value is logged and
// leaves the built-in value; a number that is not finite or out of its range is logged with
// its name and the value used instead, the built-in one (the values shipped in ads.json).
// Nothing here throws.

// AdsControl's scene values (section "AdsControl"): its unit ids, game ids, testMode,
// currentAdsType (any 32-bit integer: values outside 0..2 select no network) and the
// deployment's first calls.
void ReadAdsControlSettings(const nlohmann::json& section, AdsControl& control);

// A placeholder network's behaviour (section "primaryPlaceholder" or "videoPlaceholder",
// named so in the log lines).
engine::ads::PlaceholderSettings ReadPlaceholderSettings(const nlohmann::json& section,
                                                         const char* name);
// The video placeholder adds "supported" and its "units" (unit id to INTERSTITIAL or REWARDED).
engine::ads::VideoPlaceholderSettings ReadVideoPlaceholderSettings(const nlohmann::json& section,
                                                                   const char* name);
