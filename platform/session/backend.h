#pragma once
#include "platform/core/result.h"
#include "platform/session/game_hooks.h"
#include "platform/session/run_options.h"

namespace engine {

class GameSession;

// A way to play a session: in a window, from a script on a virtual clock, into a picture.
// main() picks one and hands it to RunSession; what it takes it gives back when destroyed.
class Backend {
 public:
  virtual ~Backend() = default;

  // Takes what the run needs before anything is stored or built (a display, the whole
  // script). Fails when the run cannot go on.
  virtual Result<> Open(const RunOptions& options, const GameHooks& hooks) = 0;
  // Plays the started session until the run ends; fails when the run failed.
  virtual Result<> Run(GameSession& session) = 0;
};

// One run on a backend: opens it, starts a session (preferences, then the scene), plays it
// there and ends the scene, all before the backend is destroyed. Fails with the error of the
// first step that failed (then none after it is taken).
Result<> RunSession(Backend& backend, RunOptions options, GameHooks hooks);

}  // namespace engine
