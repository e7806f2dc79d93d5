#pragma once
#include "platform/session/game_hooks.h"

// The game's side of the backends: scene building, the dump, and the runner's game commands.
engine::GameHooks MakeGameHooks();
