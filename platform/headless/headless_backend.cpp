/*
 * Open reads the script into script_ and Run plays that copy, so Open has to succeed before Run.
 */
#include "platform/headless/headless_backend.h"

namespace engine {

Result<> HeadlessBackend::Open(const RunOptions& options, const GameHooks& hooks) {
  script_ = ENGINE_TRY(ReadScript(options.scriptPath, in_, hooks.commands));
  return {};
}

Result<> HeadlessBackend::Run(GameSession& session) {
  ScriptRunner runner(session);
  return runner.Run(script_, out_);
}

}  // namespace engine
