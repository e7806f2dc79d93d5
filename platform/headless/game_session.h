#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace engine {

// How a run was asked for on the command line (shared by the window, the headless runner and
// the screenshot mode).
struct RunOptions {
  std::string dataDir;                                  // --data-dir (default: XDG data dir)
  std::vector<std::pair<std::string, int>> prefs;       // --pref KEY=VALUE, in order
  int screenWidth = 1080;                               // --screen WxH
  int screenHeight = 1920;
  bool screenGiven = false;
  std::string scriptPath;                               // --script FILE, "-" = standard input
  std::string screenshotPath;                           // --screenshot FILE
  int frames = 0;                                       // --frames N
  std::string configPath;                               // --config FILE (the kit's settings)
  std::string assetsDir;                                // --assets DIR
  bool headless = false;
};

// What the game gives the backends: how to build its scene and what to show of its state.
struct GameHooks {
  std::function<void(Scene&)> build;
  // Adds the game's state to a dump.
  std::function<void(nlohmann::ordered_json&)> dump;
  // World centre of bottle i of the bottles in play, or nothing.
  std::function<std::optional<Vector3>(int)> bottleCenter;
  // World centre of the locked extra bottle, or nothing.
  std::function<std::optional<Vector3>()> lockedCenter;
  // Whether any bottle still moves, waits or pours.
  std::function<bool()> busy;
  // Presses the UI button whose object has this name, through the event system; false when
  // there is none that can be pressed.
  std::function<bool(const std::string&)> click;
  // Runs once before the scene is built (settings, services).
  std::function<void(const RunOptions&)> beforeBuild;
};

// One run of the game: the scene, its preferences and its frame loop, independent of how
// frames are timed and drawn.
class GameSession {
 public:
  GameSession(RunOptions options, GameHooks hooks);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the preferences (storing the --pref values first), builds and begins the scene.
  // Returns false with a message when the data directory cannot be used.
  bool Start(std::string* error);
  // Runs one frame of dt seconds.
  void Step(float dt);

  Scene& scene() { return *scene_; }
  const RunOptions& options() const { return options_; }
  const GameHooks& hooks() const { return hooks_; }

  // The state dump as one JSON object.
  nlohmann::ordered_json Dump();

  // The default data directory: $XDG_DATA_HOME/bottles, else ~/.local/share/bottles.
  static std::string DefaultDataDir();

 private:
  RunOptions options_;
  GameHooks hooks_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace engine
