#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/result.h"
#include "platform/core/scene.h"
#include "platform/session/game_hooks.h"
#include "platform/session/run_options.h"

namespace engine {

// One run of the game: the scene, its preferences and its frame loop, independent of how
// frames are timed and drawn.
class GameSession {
 public:
  GameSession(RunOptions options, GameHooks hooks);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Opens the preferences (storing the --pref values first), builds and begins the scene.
  // Fails with a message when the data directory cannot be used.
  Result<> Start();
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
