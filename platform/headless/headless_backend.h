#pragma once
#include <istream>
#include <ostream>
#include <vector>

#include "platform/session/backend.h"
#include "platform/session/script.h"

namespace engine {

// Plays a session from a script on the virtual clock (ScriptRunner), with no window and no
// sound. The whole script (--script FILE, else `in`) is read when the backend opens, before
// anything is stored; the dumps go to `out`.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  Result<> Open(const RunOptions& options, const GameHooks& hooks) override;
  Result<> Run(GameSession& session) override;

 private:
  std::istream& in_;
  std::ostream& out_;
  std::vector<ScriptCommand> script_;
};

}  // namespace engine
