#include "platform/headless/headless_backend.h"

#include <optional>
#include <utility>

namespace engine {

bool HeadlessBackend::Open(const RunOptions& options, const GameHooks& hooks, std::string* error) {
  std::optional<std::vector<ScriptCommand>> script =
      ReadScript(options.scriptPath, in_, hooks.commands, error);
  if (!script) return false;
  script_ = std::move(*script);
  return true;
}

bool HeadlessBackend::Run(GameSession& session, std::string* error) {
  ScriptRunner runner(session);
  return runner.Run(script_, out_, error);
}

}  // namespace engine
