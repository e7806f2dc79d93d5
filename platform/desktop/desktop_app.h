#pragma once
#include <vector>

#include "platform/desktop/portable/scene_art.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"

namespace engine {

// Plays the game in a window titled with Application::productName(): portrait, resizable
// (540x960 at first), the picture of --screen WxH (default 1080x1920) scaled to fit, drawn with
// the game's art by the software renderer in memory, as a screenshot is; the real clock (each
// frame's time measured, at most 0.1 s), frames started on a fixed schedule at the game's
// frame rate; a frame is drawn and shown only when what it shows changed (FrameSignature), and
// between frames the loop sleeps, waking for events; the mouse is the touch, the wheel
// scrolls, typing goes to the focused input field; sound through the mixer; URLs and the
// clipboard through the desktop; web pages in a browser loaded with the first one
// (DesktopBrowser), each in a window laid over the part of the game's window that its view covers
// and moved with it. Closing the window quits and returns 0. Returns 2 with *error when it
// cannot run: without a display the message says so and names --headless and --screenshot.
int RunWindow(RunOptions options, GameHooks hooks, SceneArt art, std::string* error);

// Draws one frame offscreen into a PNG, with no display and no sound: the script's commands
// (if any) run first on the virtual clock, exactly as in a headless run (its dumps go to
// standard output), then options.frames more frames of 1/60 s run, and the last of them is
// drawn with the software renderer and written to options.screenshotPath. Returns 0, or 2 with
// *error.
int RunScreenshot(RunOptions options, GameHooks hooks, SceneArt art,
                  const std::vector<ScriptCommand>& script, std::string* error);

}  // namespace engine
