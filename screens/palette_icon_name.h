#pragma once
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

// The sprite name of a palette's shop icon carries the palette's colours, since a painted
// sprite may depend on nothing but its name and size: "PaletteIcon:" followed by the colours
// as six hexadecimal digits each (RRGGBB, upper case), separated by commas, in palette order.
// The scene builds the name from the palette it sells; the art paints it.
inline constexpr const char* kPaletteIconPrefix = "PaletteIcon:";

inline std::string PaletteIconName(const std::vector<engine::Color>& colors) {
  auto channel = [](float v) {
    if (!(v > 0)) return 0;  // also NaN
    return v >= 1 ? 255 : static_cast<int>(std::lround(v * 255));
  };
  std::string name = kPaletteIconPrefix;
  for (size_t i = 0; i < colors.size(); ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", channel(colors[i].r), channel(colors[i].g),
                  channel(colors[i].b));
    if (i) name += ',';
    name += hex;
  }
  return name;
}

// The colours of a palette icon's name (opaque), or nothing when the name is not one.
inline std::optional<std::vector<engine::Color>> PaletteIconColors(const std::string& name) {
  const std::string prefix = kPaletteIconPrefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::vector<engine::Color> colors;
  size_t at = prefix.size();
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  while (at < name.size()) {
    if (name.size() - at < 6) return std::nullopt;
    int v[6];
    for (int k = 0; k < 6; ++k) {
      v[k] = digit(name[at + static_cast<size_t>(k)]);
      if (v[k] < 0) return std::nullopt;
    }
    colors.push_back(
        {(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f, 1});
    at += 6;
    if (at < name.size()) {
      if (name[at] != ',' || at + 1 == name.size()) return std::nullopt;
      ++at;
    }
  }
  return colors;
}
