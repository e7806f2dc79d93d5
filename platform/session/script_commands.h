#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace engine {

class ScriptRunner;

// One line of a runner script after its command name.
struct ScriptLine {
  std::vector<std::string> args;  // the words after the command name
  std::string text;               // everything after the command name, as written

  // The text after the first n argument words, without the blanks around it: a last argument
  // that may hold spaces (the TEXT of "type NAME TEXT"). Empty when there is nothing after them.
  std::string TextAfter(size_t n) const;
};

// Carries out one parsed line in the running session, or fails with the reason alone (the
// runner adds the line) when it cannot be done, which ends the run non-zero.
using ScriptAction = std::function<Result<>(ScriptRunner& runner)>;

// Reads one line's arguments: the action, with them bound, or an error saying what is wrong
// with the line (for example "frames takes a count: frames N").
using ScriptParser = std::function<Result<ScriptAction>(const ScriptLine& line)>;

// The commands a runner script may use, by name. A new table holds the runner's own:
//   frames N, seconds S, tap X Y, click NAME, dump, quit
// and the application and its subsystems add theirs before the script is read (the game's
// taps on its pieces, a web view's page events, ...).
class ScriptCommands {
 public:
  ScriptCommands();

  // Adds a command. Returns false, and keeps the table as it was, when the name is taken.
  bool Add(const std::string& name, ScriptParser parser);
  // The parser of a command, or null.
  const ScriptParser* Find(const std::string& name) const;

 private:
  std::map<std::string, ScriptParser> parsers_;
};

// A parser for a command that takes no argument ("NAME takes no argument") and always does the
// same thing.
ScriptParser WithoutArguments(const std::string& name, ScriptAction action);

// Reads a whole number in [lo, hi] that is the whole of s (no sign tricks, spaces or suffixes).
bool ParseWholeNumber(const std::string& s, long long lo, long long hi, long long* out);
// Reads a finite number in [lo, hi] that is the whole of s.
bool ParseNumber(const std::string& s, double lo, double hi, double* out);

}  // namespace engine
