#pragma once
#include <memory>

#include "platform/desktop/portable/scene_art.h"
#include "platform/session/backend.h"

namespace engine {

class DesktopWindow;

// Plays the game in a window (DesktopWindow): the picture of --screen WxH drawn with the
// game's art and scaled to fit; the real clock (each frame's time measured, at most 0.1 s),
// frames started on a fixed schedule at the game's frame rate (FramePacer); a frame drawn and
// shown only when what it shows changed (FrameSignature), the loop sleeping between frames and
// waking for events (EventTranslator); once frames show nothing new and the scene needs none
// (Scene::NextFrameNeed), no frame until an event comes or something is due, the time waited
// passing for the game (FrameSchedule); sound through the mixer, URLs and the clipboard through
// the desktop, web pages in a browser loaded with the first one (DesktopBrowser), each in a
// window laid over the part of the game's window that its view covers and moved with it.
// Closing the window ends the run.
class WindowBackend : public Backend {
 public:
  explicit WindowBackend(SceneArt art);
  ~WindowBackend() override;

  Result<> Open(const RunOptions& options, const GameHooks& hooks) override;
  Result<> Run(GameSession& session) override;

 private:
  struct Services;

  SceneArt art_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<Services> services_;  // given back before the window
};

}  // namespace engine
