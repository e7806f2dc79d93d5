#pragma once
#include <istream>
#include <ostream>
#include <vector>

#include "platform/desktop/portable/scene_art.h"
#include "platform/session/backend.h"
#include "platform/session/script.h"

namespace engine {

// Draws one frame offscreen into a PNG, with no display and no sound: the script of --script
// (read when the backend opens, `in` for "-"; none without the option) runs first on the
// virtual clock, exactly as in a headless run, its dumps going to `out`; then --frames N more
// frames of 1/60 s run, and the last of them is drawn with the software renderer and written
// to --screenshot FILE.
class ScreenshotBackend : public Backend {
 public:
  ScreenshotBackend(SceneArt art, std::istream& in, std::ostream& out);

  Result<> Open(const RunOptions& options, const GameHooks& hooks) override;
  Result<> Run(GameSession& session) override;

 private:
  SceneArt art_;
  std::istream& in_;
  std::ostream& out_;
  std::vector<ScriptCommand> script_;
};

}  // namespace engine
