/*
 * Turns three script commands into touches and frames of the running game. Parsing and doing are
 * separate: ParseTapBottle checks its argument and returns an action, and the action looks up
 * GameManager::instance when it runs, so a line can be parsed before the scene exists. Failures
 * come back as error texts for the runner.
 */
#include "app/game_commands.h"

#include <optional>
#include <string>

#include "platform/core/result.h"
#include "platform/core/time.h"
#include "platform/session/script.h"
#include "platform/session/script_commands.h"
#include "puzzle/game_manager.h"

namespace {

// A touch at a world point that the game names (`none` says why there is none).
engine::Result<> TapAt(engine::ScriptRunner& runner, std::optional<engine::Vector3> at,
                       const std::string& none) {
  if (!at) return engine::Error{none};
  if (!runner.TapWorld(at->x, at->y)) return engine::Error{"there is no camera"};
  return {};
}

engine::Result<engine::ScriptAction> ParseTapBottle(const engine::ScriptLine& line) {
  long long index = 0;
  // The limit of 1000 only bounds the parsing. "tap-bottle 40" is accepted here and fails when it
  // runs if the board gives no centre for bottle 40.
  if (line.args.size() != 1 || !engine::ParseWholeNumber(line.args[0], 0, 1000, &index))
    return engine::Error{"tap-bottle takes a bottle index: tap-bottle I"};
  const int i = static_cast<int>(index);
  return [i](engine::ScriptRunner& runner) {
    auto at = GameManager::instance ? GameManager::instance->BottleCenter(i) : std::nullopt;
    return TapAt(runner, at, "there is no bottle " + std::to_string(i));
  };
}

engine::Result<> TapLocked(engine::ScriptRunner& runner) {
  auto at = GameManager::instance ? GameManager::instance->LockedBottleCenter() : std::nullopt;
  return TapAt(runner, at, "there is no locked bottle");
}

engine::Result<> Settle(engine::ScriptRunner& runner) {
  // Lets pending taps land, then runs until nothing moves (at most 30 s of game time).
  double end = engine::Time::time() + 30.0;
  runner.Frame();
  runner.Frame();
  // Reaching the 30 s limit is not an error: the command succeeds even with a bottle still moving.
  while (engine::Time::time() < end && GameManager::instance &&
         GameManager::instance->AnyBottleBusy())
    runner.Frame();
  return {};
}

}  // namespace

void AddGameCommands(engine::ScriptCommands& commands) {
  commands.Add("tap-bottle", ParseTapBottle);
  commands.Add("tap-locked", engine::WithoutArguments("tap-locked", TapLocked));
  commands.Add("settle", engine::WithoutArguments("settle", Settle));
}
