#pragma once

namespace engine {
class ScriptCommands;
}

// Adds the game's script commands to the runner's table:
//   tap-bottle I   a touch at the centre of bottle I of the bottles in play
//   tap-locked     a touch on the locked extra bottle
//   settle         frames until no bottle moves, waits or pours (at most 30 s of game time)
void AddGameCommands(engine::ScriptCommands& commands);
