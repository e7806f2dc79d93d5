/*
 * Copies values from parsed JSON sections over settings that already hold their defaults. The
 * small readers share one pattern: look the key up, check its type, and leave the output as it was
 * when the key is absent or the type is wrong. The output argument is therefore the fallback as
 * well as the result and must be initialised before the call. AdsControl is filled in place, while
 * placeholder settings are built up and returned by value, the video variant starting from the
 * common one.
 */
#include "ads/ads_config.h"

#include <cstdint>
#include <limits>
#include <string>

#include "ads/ads_control.h"
#include "platform/core/config_number.h"
#include "platform/core/log.h"

using engine::Log;
using nlohmann::json;
namespace sdk = engine::ads;

namespace {

// The longest delay or showing a placeholder may be set to: ten minutes.
constexpr double kLongestSeconds = 600;

// Serialises whatever type the value has, so a warning can quote it; the text "5" still reads
// differently from the number 5.
std::string Shown(const json& value) { return Log::Escape(value.dump()); }

// Null stands for an absent key and for a section that is not an object, so a missing section
// reads like an empty one. A JSON null under the key is found and goes on to the type check. The
// pointer refers into section and must not outlive it.
const json* Find(const json& section, const std::string& key) {
  if (!section.is_object()) return nullptr;
  auto it = section.find(key);
  return it == section.end() ? nullptr : &*it;
}

void ReadString(const json& section, const std::string& prefix, const std::string& key,
                std::string& out) {
  const json* v = Find(section, key);
  if (!v) return;
  if (v->is_string()) {
    out = v->get<std::string>();
  } else {
    Log::Warning(prefix + "." + key + " is not a text: " + Shown(*v) + "; \"" + Log::Escape(out) +
                 "\" is used");
  }
}

// No conversion is made: 0, 1 and the text "true" are all refused and keep the current value.
void ReadBool(const json& section, const std::string& prefix, const std::string& key, bool& out) {
  const json* v = Find(section, key);
  if (!v) return;
  if (v->is_boolean()) {
    out = v->get<bool>();
  } else {
    Log::Warning(prefix + "." + key + " is not true or false: " + Shown(*v) + "; " +
                 (out ? "true" : "false") + " is used");
  }
}

// Seconds in [low, kLongestSeconds], named after the file and the place in it.
void ReadSeconds(const json& section, const std::string& place, const std::string& key, double low,
                 double& out) {
  const json* v = Find(section, key);
  if (!v) return;
  // The current value goes in as the fallback and is then replaced by whatever Read returns.
  out = engine::ConfigNumber::Read(*v, "config/ads.json " + place + "." + key,
                                   {low, kLongestSeconds}, out);
}

// The match is exact and case-sensitive. The loop also finds the name of the current setting for
// the warning: with LOAD_FAILS set and "SHOW_FAIL" in the file, no entry matches, the third sets
// current, and the warning says LOAD_FAILS is used.
void ReadFailure(const json& section, const std::string& prefix, sdk::PlaceholderFailure& out) {
  const json* v = Find(section, "failure");
  if (!v) return;
  struct Named {
    const char* name;
    sdk::PlaceholderFailure failure;
  };
  static const Named names[] = {{"NONE", sdk::PlaceholderFailure::NONE},
                                {"NEVER_READY", sdk::PlaceholderFailure::NEVER_READY},
                                {"LOAD_FAILS", sdk::PlaceholderFailure::LOAD_FAILS},
                                {"SHOW_FAILS", sdk::PlaceholderFailure::SHOW_FAILS}};
  const char* current = "NONE";
  for (const Named& n : names) {
    // The type is tested first because get<std::string> throws on a value that is not a string.
    if (v->is_string() && v->get<std::string>() == n.name) {
      out = n.failure;
      return;
    }
    if (n.failure == out) current = n.name;
  }
  Log::Warning(prefix + ".failure = " + Shown(*v) +
               " is none of NONE, NEVER_READY, LOAD_FAILS, SHOW_FAILS; " + current + " is used");
}

}  // namespace

void ReadAdsControlSettings(const json& section, AdsControl& control) {
  const std::string prefix = "ads: AdsControl";
  struct Setting {
    const char* key;
    std::string AdsControl::*field;
  };
  // Only keys listed here are read as texts. The unit ids in use, adVideoUnitId and
  // adVideoRWUnitId, are absent because AdsControl::Start assigns them from the android fields.
  static const Setting texts[] = {
      {"Android_AppID", &AdsControl::Android_AppID},
      {"IOS_AppID", &AdsControl::IOS_AppID},
      {"Android_Banner_Key", &AdsControl::Android_Banner_Key},
      {"IOS_Banner_Key", &AdsControl::IOS_Banner_Key},
      {"Android_Interestital_Key", &AdsControl::Android_Interestital_Key},
      {"IOS_Interestital_Key", &AdsControl::IOS_Interestital_Key},
      {"Android_RW_Key", &AdsControl::Android_RW_Key},
      {"IOS_RW_Key", &AdsControl::IOS_RW_Key},
      {"androidVideoGameId", &AdsControl::androidVideoGameId},
      {"iOSVideoGameId", &AdsControl::iOSVideoGameId},
      {"androidVideoAdUnitId", &AdsControl::androidVideoAdUnitId},
      {"iOSVideoAdUnitId", &AdsControl::iOSVideoAdUnitId},
      {"androidVideoRWAdUnitId", &AdsControl::androidVideoRWAdUnitId},
      {"iOSVideoRWAdUnitId", &AdsControl::iOSVideoRWAdUnitId},
  };
  for (const Setting& s : texts) ReadString(section, prefix, s.key, control.*s.field);
  ReadBool(section, prefix, "testMode", control.testMode);
  ReadBool(section, prefix, "loadRewardAdAfterInitialization",
           control.loadRewardAdAfterInitialization);
  ReadBool(section, prefix, "initializeVideoAdsAtStart", control.initializeVideoAdsAtStart);

  // The network choice is stored as a 32-bit integer; every such value is a choice (those
  // outside 0..2 choose no network).
  if (const json* v = Find(section, "currentAdsType")) {
    // Stays false for texts, booleans and floating-point numbers, so 2.0 is refused although 2 is
    // accepted.
    bool fits = false;
    int64_t n = 0;
    // Unsigned must be tested first, since is_number_integer is true for it too. Read as int64_t,
    // 18446744073709551615 would turn into -1 and pass the range check below.
    if (v->is_number_unsigned()) {
      fits = v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
      if (fits) n = static_cast<int64_t>(v->get<uint64_t>());
    } else if (v->is_number_integer()) {
      n = v->get<int64_t>();
      fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    }
    if (fits) {
      // The enum has int32_t as its underlying type, so a value without an enumerator is kept as
      // it is: 7 stays 7 and reaches the default branch in ShowInterstital.
      control.currentAdsType = static_cast<AdsControl::ADS_TYPE>(static_cast<int32_t>(n));
    } else {
      Log::Warning(prefix + ".currentAdsType = " + Shown(*v) + " is not a 32-bit whole number; " +
                   std::to_string(static_cast<int32_t>(control.currentAdsType)) + " is used");
    }
  }
}

sdk::PlaceholderSettings ReadPlaceholderSettings(const json& section, const char* name) {
  sdk::PlaceholderSettings settings;
  const std::string prefix = std::string("ads: ") + name;
  ReadSeconds(section, name, "initializeSeconds", 0, settings.initializeSeconds);
  ReadSeconds(section, name, "loadSeconds", 0, settings.loadSeconds);
  // A showing lasts a moment at least, so that its panel can be seen and closed.
  ReadSeconds(section, name, "interstitialSeconds", 0.1, settings.interstitialSeconds);
  ReadSeconds(section, name, "rewardedSeconds", 0.1, settings.rewardedSeconds);
  ReadFailure(section, prefix, settings.failure);
  return settings;
}

sdk::VideoPlaceholderSettings ReadVideoPlaceholderSettings(const json& section, const char* name) {
  sdk::VideoPlaceholderSettings settings;
  // Assigns the base part only, leaving supported and units at their defaults for the code below
  // to change.
  static_cast<sdk::PlaceholderSettings&>(settings) = ReadPlaceholderSettings(section, name);
  const std::string prefix = std::string("ads: ") + name;
  ReadBool(section, prefix, "supported", settings.supported);
  const json* units = Find(section, "units");
  if (!units) return settings;
  if (!units->is_object()) {
    Log::Warning(prefix + ".units is not an object of unit ids: " + Shown(*units) +
                 "; the video network has no unit");
    return settings;
  }
  // Each entry is judged alone, so a bad kind drops that unit and the rest are still read. A kind
  // that is not a string compares unequal to both names and ends in the warning.
  for (const auto& [unitId, kind] : units->items()) {
    if (kind == "INTERSTITIAL") {
      settings.units[unitId] = sdk::PlaceholderKind::INTERSTITIAL;
    } else if (kind == "REWARDED") {
      settings.units[unitId] = sdk::PlaceholderKind::REWARDED;
    } else {
      Log::Warning(prefix + ".units." + Log::Escape(unitId) + " = " + Shown(kind) +
                   " is neither INTERSTITIAL nor REWARDED; the unit is left out");
    }
  }
  return settings;
}
