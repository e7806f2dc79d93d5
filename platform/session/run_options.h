#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How a run was asked for on the command line (shared by every backend).
struct RunOptions {
  std::string dataDir;                             // --data-dir (default: XDG data dir)
  std::vector<std::pair<std::string, int>> prefs;  // --pref KEY=VALUE, in order
  int screenWidth = 1080;                          // --screen WxH
  int screenHeight = 1920;
  bool screenGiven = false;
  std::string scriptPath;      // --script FILE, "-" = standard input
  std::string screenshotPath;  // --screenshot FILE
  int frames = 0;              // --frames N
  std::string configPath;      // --config FILE (the kit's settings)
  std::string assetsDir;       // --assets DIR
  bool headless = false;
};

}  // namespace engine
