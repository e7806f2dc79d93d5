#include "app/game_commands.h"

#include <optional>
#include <string>

#include "platform/core/time.h"
#include "platform/session/script.h"
#include "platform/session/script_commands.h"
#include "puzzle/game_manager.h"

namespace {

// A touch at a world point that the game names, or why there is none.
bool TapAt(engine::ScriptRunner& runner, std::optional<engine::Vector3> at, const std::string& none,
           std::string* error) {
  if (!at) {
    *error = none;
    return false;
  }
  if (!runner.TapWorld(at->x, at->y)) {
    *error = "there is no camera";
    return false;
  }
  return true;
}

std::optional<engine::ScriptAction> ParseTapBottle(const engine::ScriptLine& line,
                                                   std::string* error) {
  long long index = 0;
  if (line.args.size() != 1 || !engine::ParseWholeNumber(line.args[0], 0, 1000, &index)) {
    *error = "tap-bottle takes a bottle index: tap-bottle I";
    return std::nullopt;
  }
  const int i = static_cast<int>(index);
  return [i](engine::ScriptRunner& runner, std::string* why) {
    auto at = GameManager::instance ? GameManager::instance->BottleCenter(i) : std::nullopt;
    return TapAt(runner, at, "there is no bottle " + std::to_string(i), why);
  };
}

bool TapLocked(engine::ScriptRunner& runner, std::string* why) {
  auto at = GameManager::instance ? GameManager::instance->LockedBottleCenter() : std::nullopt;
  return TapAt(runner, at, "there is no locked bottle", why);
}

bool Settle(engine::ScriptRunner& runner, std::string*) {
  // Lets pending taps land, then runs until nothing moves (at most 30 s of game time).
  double end = engine::Time::time() + 30.0;
  runner.Frame();
  runner.Frame();
  while (engine::Time::time() < end && GameManager::instance &&
         GameManager::instance->AnyBottleBusy())
    runner.Frame();
  return true;
}

}  // namespace

void AddGameCommands(engine::ScriptCommands& commands) {
  commands.Add("tap-bottle", ParseTapBottle);
  commands.Add("tap-locked", engine::WithoutArguments("tap-locked", TapLocked));
  commands.Add("settle", engine::WithoutArguments("settle", Settle));
}
