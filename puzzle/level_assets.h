#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "puzzle/color_config.h"
#include "puzzle/level_setting.h"

// Reading of the level and palette assets shipped under assets/.
//
// A level asset is one JSON object with both rows as arrays of bottles, each bottle the
// array of its palette indices, bottom layer first:
//   {"bottlesInFirstRow":[[0,1,1,0],[1,0,0,1],[]],"bottlesInSecondRow":[]}
// A valid level has 1 to 7 bottles in the first row, 0 to 7 in the second, 0 to 4 layers per
// bottle and only whole indices >= 0. Other keys are ignored.
//
// A palette asset is one JSON object with its colours as [r, g, b, a], each in 0..1:
//   {"colorList":[[0.9,0.2,0.2,1],[0.2,0.4,0.95,1]]}
// A valid palette holds at least one colour.
//
// Nothing here throws: malformed or invalid input gives nothing.

// The asset path of level `levelIndex`: "LevelConfigs/Level" + the number in decimal.
std::string LevelAssetPath(int levelIndex);
// The asset path of palette `paletteIndex` (the shop's palette item number).
std::string PaletteAssetPath(int paletteIndex);

std::optional<LevelSetting> ParseLevelSetting(std::string_view json);
std::optional<ColorConfig> ParseColorConfig(std::string_view json);

// Load through engine::Resources. A missing, unreadable or invalid asset gives nothing and
// logs an error that names the path and the reason.
std::optional<LevelSetting> LoadLevelSetting(const std::string& assetPath);
std::optional<ColorConfig> LoadColorConfig(const std::string& assetPath);
