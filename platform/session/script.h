#pragma once
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/result.h"
#include "platform/session/script_commands.h"

namespace engine {

class GameSession;

// One parsed line of a runner script: its command with the arguments bound.
struct ScriptCommand {
  int line = 0;
  std::string name;
  ScriptAction action;
};

// Reads a whole script with the given commands. Blank lines and lines starting with '#' are
// skipped. The first bad line fails it with "line N: ...", quoting at most about
// Log::QUOTE_LIMIT bytes of the line.
Result<std::vector<ScriptCommand>> ParseScript(std::istream& in, const ScriptCommands& commands);

// Reads the whole script of --script: the file at `path`, or `standardInput` when the path is
// "-" or empty. Fails with "cannot read the script FILE", or "script FILE, line N: ..."
// ("script -, ..." for standard input).
Result<std::vector<ScriptCommand>> ReadScript(const std::string& path, std::istream& standardInput,
                                              const ScriptCommands& commands);

// Runs parsed commands against a started session; dumps go to out, problems to the log.
// Fails with "line N: ..." when a command cannot be carried out (no such button, say); the
// runner then exits non-zero. The commands' actions drive the session through it.
class ScriptRunner {
 public:
  explicit ScriptRunner(GameSession& session) : session_(session) {}
  Result<> Run(const std::vector<ScriptCommand>& commands, std::ostream& out);

  GameSession& session() { return session_; }
  // Advances one frame of 1/60 s. While an HTTP request of the process is on its way
  // (net::HttpClient::AnyInFlight) the frame first waits up to 1/60 s of real time for the
  // network; otherwise it runs at once.
  void Frame();
  // How many frames waited for the network so far.
  long long networkWaits() const { return networkWaits_; }
  // A touch begins and ends at a screen point (pixels from the top left, like a screenshot's)
  // in the next frame.
  void TapScreen(float x, float y);
  // The same at the screen point of a world point; false when there is no camera.
  bool TapWorld(float wx, float wy);
  // Where the dumps of the current run go.
  std::ostream& output() { return *out_; }
  // Ends the run after the current command.
  void Quit() { quit_ = true; }
  bool quit() const { return quit_; }

 private:
  GameSession& session_;
  std::ostream* out_ = nullptr;
  bool quit_ = false;
  long long networkWaits_ = 0;
};

}  // namespace engine
