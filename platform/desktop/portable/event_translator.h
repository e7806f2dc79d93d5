#pragma once
#include <functional>
#include <optional>
#include <string>

namespace engine {

// One event of the game's window, in the engine's terms (the SDL side fills it in).
struct WindowEvent {
  enum class Kind {
    QUIT,          // the window was closed
    PRESS,         // the left button went down at (x, y)
    RELEASE,       // ... and up
    MOVE,          // the mouse moved to (x, y)
    SCROLL,        // the wheel turned by `scroll` (away from the user is positive)
    TEXT,          // `text` was typed
    KEY,           // an editing key was pressed
    FOCUS_LOST,    // the window lost the keyboard focus (to the browser, say)
    FOCUS_GAINED,  // ... and got it back
    UNCOVERED,     // the window shows the picture again (exposed, resized, restored)
  };
  enum class Key { BACKSPACE, DELETE, LEFT, RIGHT, HOME, END, PASTE };

  Kind kind = Kind::QUIT;
  int x = 0, y = 0;                       // window points from the top left
  int windowWidth = 0, windowHeight = 0;  // the window's size at the event, for (x, y)
  float scroll = 0;
  std::string text;
  Key key = Key::BACKSPACE;
};

// Turns the window's events into the engine's: the left button is touch 0 at the point of the
// picture under it (the picture scaled to fit the window, PictureFit), the wheel scrolls,
// typing and the editing keys go to the focused input field (the paste key types the
// clipboard's text), leaving the window pauses the application and coming back resumes it,
// each once, and closing the window asks the loop to end.
class EventTranslator {
 public:
  EventTranslator(int pictureWidth, int pictureHeight)
      : pictureWidth_(pictureWidth), pictureHeight_(pictureHeight) {}

  std::function<void()> onPause;
  std::function<void()> onResume;
  // The clipboard's text for the paste key; asked only when a focused field takes it.
  std::function<std::optional<std::string>()> readClipboard;

  void Handle(const WindowEvent& event);
  // Whether the window was closed.
  bool quit() const { return quit_; }
  // Whether the window must show the picture again since the last call (true at first).
  bool TakeUncovered();

 private:
  int pictureWidth_, pictureHeight_;
  bool quit_ = false;
  bool paused_ = false;
  bool uncovered_ = true;
};

}  // namespace engine
