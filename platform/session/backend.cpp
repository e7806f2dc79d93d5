#include "platform/session/backend.h"

#include <utility>

#include "platform/session/game_session.h"

namespace engine {

int RunSession(Backend& backend, RunOptions options, GameHooks hooks, std::string* error) {
  if (!backend.Open(options, hooks, error)) return 2;
  GameSession session(std::move(options), std::move(hooks));
  if (!session.Start(error)) return 2;
  return backend.Run(session, error) ? 0 : 2;
}

}  // namespace engine
