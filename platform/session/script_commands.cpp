/*
 * Builds the table that maps a script command's name to the parser for its line. Work is split in
 * two: a parser checks the arguments and returns an action with them captured by value, and
 * ParseScript runs the parsers before ScriptRunner::Run gets any action, so a bad argument is
 * reported before the game has moved. The number readers and TextAfter are helpers for parsers,
 * including those registered later through Add.
 */
#include "platform/session/script_commands.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"

namespace engine {
namespace {

// The blanks that separate a line's words (those of the classic locale).
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

ScriptParser Frames() {
  return [](const ScriptLine& line) -> Result<ScriptAction> {
    long long n = 0;
    if (line.args.size() != 1 || !ParseWholeNumber(line.args[0], 0, 10'000'000, &n))
      return Error{"frames takes a count: frames N"};
    return [n](ScriptRunner& runner) -> Result<> {
      for (long long i = 0; i < n; ++i) runner.Frame();
      return {};
    };
  };
}

ScriptParser Seconds() {
  return [](const ScriptLine& line) -> Result<ScriptAction> {
    double seconds = 0;
    if (line.args.size() != 1 || !ParseNumber(line.args[0], 0, 1e6, &seconds))
      return Error{"seconds takes a number: seconds S"};
    return [seconds](ScriptRunner& runner) -> Result<> {
      // The end is taken when the action runs, so that consecutive waits add up. The guard allows
      // four times the frames needed at normal speed, plus two: "seconds 0.5" needs about 30
      // frames and gives up after 0.5 * 240 + 2 = 122.
      double end = Time::time() + seconds;
      // Whole frames until that much game time has passed (a paused clock still ends).
      long long guard = static_cast<long long>(seconds * 60.0 * 4) + 2;
      while (Time::time() + 1e-9 < end && guard-- > 0) runner.Frame();
      return {};
    };
  };
}

ScriptParser Tap() {
  return [](const ScriptLine& line) -> Result<ScriptAction> {
    double x = 0, y = 0;
    if (line.args.size() != 2 || !ParseNumber(line.args[0], -1e6, 1e6, &x) ||
        !ParseNumber(line.args[1], -1e6, 1e6, &y))
      return Error{"tap takes a screen point: tap X Y"};
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    return [px, py](ScriptRunner& runner) -> Result<> {
      runner.TapScreen(px, py);
      return {};
    };
  };
}

ScriptParser Click() {
  return [](const ScriptLine& line) -> Result<ScriptAction> {
    if (line.args.size() != 1) return Error{"click takes a button name: click NAME"};
    const std::string name = line.args[0];
    return [name](ScriptRunner& runner) -> Result<> {
      const GameHooks& hooks = runner.session().hooks();
      // An unset hook and a refused click end alike; the hook's own reason is not passed on.
      if (hooks.click && hooks.click(name).ok()) return {};
      return Error{"no button named \"" + Log::Quote(name) + "\" can be pressed"};
    };
  };
}

Result<> Dump(ScriptRunner& runner) {
  runner.output() << runner.session().Dump().dump() << "\n";
  runner.output().flush();
  return {};
}

Result<> Quit(ScriptRunner& runner) {
  runner.Quit();
  return {};
}

}  // namespace

std::string ScriptLine::TextAfter(size_t n) const {
  size_t i = 0;
  // With n = 1 and the text " row  two words ", pass 0 skips the blank and "row", and pass 1 skips
  // two blanks and stops at "two"; the trailing blank is cut below. With too few words i ends at
  // text.size(), where substr gives an empty string.
  for (size_t word = 0; word <= n; ++word) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (word == n) break;
    while (i < text.size() && !IsBlank(text[i])) ++i;
  }
  size_t end = text.size();
  while (end > i && IsBlank(text[end - 1])) --end;
  return text.substr(i, end - i);
}

ScriptCommands::ScriptCommands() {
  Add("frames", Frames());
  Add("seconds", Seconds());
  Add("tap", Tap());
  Add("click", Click());
  Add("dump", WithoutArguments("dump", Dump));
  Add("quit", WithoutArguments("quit", Quit));
}

bool ScriptCommands::Add(const std::string& name, ScriptParser parser) {
  if (name.empty() || !parser) {
    Log::Error("runner: a script command needs a name and a parser");
    return false;
  }
  if (parsers_.count(name)) {
    Log::Error("runner: the script command \"" + Log::Escape(name) +
               "\" is there already; the new one is ignored");
    return false;
  }
  // Map nodes do not move, so a pointer from Find stays good when commands are added later.
  parsers_.emplace(name, std::move(parser));
  return true;
}

const ScriptParser* ScriptCommands::Find(const std::string& name) const {
  auto it = parsers_.find(name);
  return it == parsers_.end() ? nullptr : &it->second;
}

ScriptParser WithoutArguments(const std::string& name, ScriptAction action) {
  return [name, action](const ScriptLine& line) -> Result<ScriptAction> {
    if (!line.args.empty()) return Error{name + " takes no argument"};
    return action;
  };
}

bool ParseWholeNumber(const std::string& s, long long lo, long long hi, long long* out) {
  long long v = 0;
  // from_chars takes no leading blank or plus sign, reports overflow in ec and stops at the first
  // foreign character, so "12x" fails on ptr. On failure *out is left as it was.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ParseNumber(const std::string& s, double lo, double hi, double* out) {
  char* end = nullptr;
  // strtod sets errno only on failure, so an old value must be cleared first. It also reads "inf"
  // and "nan", which isfinite turns away.
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || errno != 0 || !std::isfinite(v) || v < lo ||
      v > hi)
    return false;
  *out = v;
  return true;
}

}  // namespace engine
