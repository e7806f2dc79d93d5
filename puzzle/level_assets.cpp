/*
 * Turns the JSON text of level and palette assets into LevelSetting and ColorConfig records,
 * refusing a whole asset on the first value that breaks the format. Loading fetches the text and
 * parses it through ReadObject, which hands the root object to ReadLevel or ReadPalette. The
 * reason for a refusal travels back through `error`: the Load functions log it, while the two
 * public Parse functions drop it and return only nullopt.
 */
#include "puzzle/level_assets.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "puzzle/level.h"

namespace {

constexpr std::size_t kMaxLayers = Level::MAX_LAYERS;
constexpr std::size_t kMaxRowSize = 7;

using Json = nlohmann::json;

// Each reader returns false with a reason when the value does not fit the format.
bool ReadBottle(const Json& value, Level& bottle, std::string& error) {
  if (!value.is_array()) {
    error = "a bottle is not an array";
    return false;
  }
  // An empty array passes and gives an empty bottle; a fifth layer refuses the asset.
  if (value.size() > kMaxLayers) {
    error = "a bottle holds more than 4 layers";
    return false;
  }
  for (const Json& layer : value) {
    if (!layer.is_number_integer()) {
      error = "a layer is not a whole number";
      return false;
    }
    // Unsigned values above the int range and negative values are both refused.
    if (layer.is_number_unsigned()
            ? layer.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
            : layer.get<std::int64_t>() < 0) {
      error = "a layer index is out of range";
      return false;
    }
    // The range check above makes this conversion exact, as the value now lies between 0 and the
    // largest int.
    bottle.volumeIndex.push_back(layer.get<int>());
  }
  return true;
}

// Appends to `row` as it goes, so a failure can leave it partly filled. ReadLevel then discards
// the whole setting, and no caller sees half a row.
bool ReadRow(const Json& root, const char* key, std::size_t minSize, std::vector<Level>& row,
             std::string& error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    error = std::string(key) + " is missing or not an array";
    return false;
  }
  // With minSize 1 a row of 1 to 7 bottles passes; with 0 an empty array does too.
  if (it->size() < minSize || it->size() > kMaxRowSize) {
    error = std::string(key) + " holds " + std::to_string(it->size()) + " bottles";
    return false;
  }
  for (const Json& value : *it) {
    Level bottle;
    if (!ReadBottle(value, bottle, error)) return false;
    row.push_back(std::move(bottle));
  }
  return true;
}

// Runs a reader on the JSON object of the text; a text that is not one, or a reader that hits
// a value of another type than it asked for, gives nothing.
template <typename Record>
std::optional<Record> ReadObject(std::string_view text, std::string& error,
                                 std::optional<Record> (*read)(const Json&, std::string&)) {
  try {
    // The false argument turns off parse exceptions: malformed text comes back as a discarded
    // value, tested next. The catch below is for exceptions thrown while values are read.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
      error = "not a JSON object";
      return std::nullopt;
    }
    return read(root, error);
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

// Both keys must be present: a level with a single row still needs "bottlesInSecondRow" as an
// empty array. If the first row fails, the second is not read, so `error` keeps the first reason.
std::optional<LevelSetting> ReadLevel(const Json& root, std::string& error) {
  LevelSetting setting;
  if (!ReadRow(root, "bottlesInFirstRow", 1, setting.bottlesInFirstRow, error) ||
      !ReadRow(root, "bottlesInSecondRow", 0, setting.bottlesInSecondRow, error)) {
    return std::nullopt;
  }
  return setting;
}

bool ReadColor(const Json& value, engine::Color& color, std::string& error) {
  if (!value.is_array() || value.size() != 4) {
    error = "a colour is not an array of four numbers";
    return false;
  }
  float parts[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const Json& part = value[i];
    // Anything that is not a number becomes NaN, which fails every comparison. The negated test
    // below therefore refuses it along with out-of-range values; written as v < 0 || v > 1 it
    // would let NaN through.
    double v = part.is_number() ? part.get<double>() : std::nan("");
    if (!(v >= 0.0 && v <= 1.0)) {
      error = "a colour component is not a number in 0..1";
      return false;
    }
    parts[i] = static_cast<float>(v);
  }
  // Assigned only once all four components have passed, so a refused colour leaves the output
  // untouched.
  color = engine::Color(parts[0], parts[1], parts[2], parts[3]);
  return true;
}

std::optional<ColorConfig> ReadPalette(const Json& root, std::string& error) {
  auto it = root.find("colorList");
  // A palette needs at least one colour; no upper limit is set here.
  if (it == root.end() || !it->is_array() || it->empty()) {
    error = "colorList is missing, not an array or empty";
    return std::nullopt;
  }
  ColorConfig config;
  for (const Json& value : *it) {
    engine::Color color;
    if (!ReadColor(value, color, error)) return std::nullopt;
    config.colorList.push_back(color);
  }
  return config;
}

// Ties ReadObject to one reader, giving the two-argument signature that LoadAsset takes as
// `parse`.
std::optional<LevelSetting> ParseLevel(std::string_view text, std::string& error) {
  return ReadObject<LevelSetting>(text, error, &ReadLevel);
}

std::optional<ColorConfig> ParsePalette(std::string_view text, std::string& error) {
  return ReadObject<ColorConfig>(text, error, &ReadPalette);
}

// Logs one error for a text that cannot be loaded and another, with the reason, for one that does
// not parse. Both give nullopt, so the caller cannot tell them apart except in the log.
template <typename Record>
std::optional<Record> LoadAsset(const std::string& assetPath, const char* what,
                                std::optional<Record> (*parse)(std::string_view, std::string&)) {
  engine::Result<std::string> text = engine::Resources::LoadText(assetPath);
  if (!text) {
    engine::Log::Error(std::string(what) + " " + engine::Log::Escape(assetPath) +
                       " is missing or unreadable");
    return std::nullopt;
  }
  std::string error;
  std::optional<Record> record = parse(*text, error);
  if (!record) {
    engine::Log::Error(std::string(what) + " " + engine::Log::Escape(assetPath) +
                       " is invalid: " + engine::Log::Escape(error));
  }
  return record;
}

}  // namespace

// The number is neither padded nor checked: 12 gives "LevelConfigs/Level12".
std::string LevelAssetPath(int levelIndex) {
  return "LevelConfigs/Level" + std::to_string(levelIndex);
}

std::string PaletteAssetPath(int paletteIndex) {
  return "Palettes/Palette" + std::to_string(paletteIndex);
}

std::optional<LevelSetting> ParseLevelSetting(std::string_view json) {
  std::string error;
  return ParseLevel(json, error);
}

std::optional<ColorConfig> ParseColorConfig(std::string_view json) {
  std::string error;
  return ParsePalette(json, error);
}

// "Level asset" only opens the log messages; it plays no part in finding the asset.
std::optional<LevelSetting> LoadLevelSetting(const std::string& assetPath) {
  return LoadAsset<LevelSetting>(assetPath, "Level asset", &ParseLevel);
}

std::optional<ColorConfig> LoadColorConfig(const std::string& assetPath) {
  return LoadAsset<ColorConfig>(assetPath, "Palette asset", &ParsePalette);
}
