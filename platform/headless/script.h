#pragma once
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class GameSession;

// One line of a runner script.
struct ScriptCommand {
  enum Kind { FRAMES, SECONDS, TAP, TAP_BOTTLE, TAP_LOCKED, CLICK, SETTLE, DUMP, QUIT };
  Kind kind;
  int line = 0;
  double number = 0;  // frames, seconds, bottle index
  float x = 0, y = 0;
  std::string name;
};

// Reads a whole number in [lo, hi] that is the whole of s (no sign tricks, spaces or suffixes).
bool ParseWholeNumber(const std::string& s, long long lo, long long hi, long long* out);

// Reads a whole script. Blank lines and lines starting with '#' are skipped. On the first bad
// line returns nothing and sets *error to "line N: ...".
std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, std::string* error);

// Runs parsed commands against a started session; dumps go to out, problems to the log.
// Returns false (with *error) when a command cannot be carried out (no such bottle, no such
// button); the runner then exits non-zero.
class ScriptRunner {
 public:
  explicit ScriptRunner(GameSession& session) : session_(session) {}
  bool Run(const std::vector<ScriptCommand>& commands, std::ostream& out, std::string* error);
  // Advances one frame of 1/60 s.
  void Frame();
  bool quit() const { return quit_; }

 private:
  bool TapWorld(float wx, float wy);
  void TapScreen(float x, float y);
  GameSession& session_;
  bool quit_ = false;
};

}  // namespace engine
