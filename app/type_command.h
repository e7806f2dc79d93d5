#pragma once

namespace engine {
class ScriptCommands;
}

// Adds the runner's typing command to the table:
//   type NAME TEXT   focuses the input field under the active object named NAME (on it or
//                    below it) and types TEXT into it character by character, each through
//                    the field's typing filter, as a keyboard would. TEXT is the rest of the
//                    line, inner blanks kept. Refused when no such field is shown, when more
//                    than one is, or when it does not take input (not interactable, or
//                    read-only). What is typed is never repeated in a message.
void AddTypeCommand(engine::ScriptCommands& commands);
