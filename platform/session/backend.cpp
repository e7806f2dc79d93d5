/*
 * Plays one session on a backend; Open only borrows the options and hooks, which then move into
 * the session.
 */
#include "platform/session/backend.h"

#include <utility>

#include "platform/session/game_session.h"

namespace engine {

Result<> RunSession(Backend& backend, RunOptions options, GameHooks hooks) {
  ENGINE_TRY(backend.Open(options, hooks));
  GameSession session(std::move(options), std::move(hooks));
  ENGINE_TRY(session.Start());
  return backend.Run(session);
}

}  // namespace engine
