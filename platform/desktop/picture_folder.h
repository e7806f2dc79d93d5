#pragma once
#include <filesystem>
#include <string>

#include "platform/core/player_prefs.h"

namespace engine {

// Where the renderer keeps the pictures it painted for the screen between runs: the data
// folder's cache (nothing before the preferences are open).
inline std::string PaintedPictureFolder() {
  const std::string& data = PlayerPrefs::DataDir();
  return data.empty() ? std::string() : (std::filesystem::path(data) / "cache").string();
}

}  // namespace engine
