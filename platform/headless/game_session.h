#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/scene.h"
#include "platform/headless/script_commands.h"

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

// A named part of the state dump that the application or one of its subsystems adds.
struct DumpField {
  std::string name;
  std::function<nlohmann::ordered_json()> value;
};

// What the game gives the backends: how to build its scene, what to show of its state and the
// script commands of its own.
struct GameHooks {
  std::function<void(Scene&)> build;
  // Adds the game's state to a dump.
  std::function<void(nlohmann::ordered_json&)> dump;
  // Parts of the dump added after the game's state, in this order.
  std::vector<DumpField> dumpFields;
  // The commands a script may use: the runner's own and those the game adds.
  ScriptCommands commands;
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

  // The state dump as one JSON object: "frame", "time", the game's state, the added fields,
  // "sounds" (played since the last dump) and "prefs".
  nlohmann::ordered_json Dump();

  // The default data directory: $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>, with
  // the folder named by Application::folderName().
  static std::string DefaultDataDir();

 private:
  RunOptions options_;
  GameHooks hooks_;
  std::unique_ptr<Scene> scene_;
};

}  // namespace engine
