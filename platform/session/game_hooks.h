#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/session/run_options.h"
#include "platform/session/script_commands.h"

namespace engine {

class Scene;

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
  // Presses the UI button whose object has this name, through the event system; an error when
  // there is none that can be pressed.
  std::function<Result<>(const std::string&)> click;
  // Runs once before the scene is built (settings, services).
  std::function<void(const RunOptions&)> beforeBuild;
};

}  // namespace engine
