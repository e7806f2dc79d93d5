/*
 * Routes each window event to the part of the engine that takes it: pointer and wheel events to
 * Input, text and editing keys to the focused InputField, focus changes to the pause and resume
 * callbacks. Pointer positions are first converted from window points to picture pixels. Closing
 * and uncovering only set flags, which the caller reads through quit and TakeUncovered.
 */
#include "platform/desktop/portable/event_translator.h"

#include "platform/core/math.h"
#include "platform/scene/input.h"
#include "platform/ui/input_field.h"
#include "platform/webview/host_window.h"

namespace engine {
namespace {

// A window point as a picture pixel (origin at the bottom left).
Vector2 ToPicture(const WindowEvent& e, int pictureWidth, int pictureHeight) {
  // The fit's offset is taken off first, then its scale, then y is turned over. With offset (100,
  // 0), scale 0.5 and a picture 1000 high, the point (200, 50) becomes (200, 900). A point outside
  // the picture is not clamped.
  const PictureFit v = PictureFit::Of(e.windowWidth, e.windowHeight, pictureWidth, pictureHeight);
  return Vector2{(e.x - v.x) / v.scale, pictureHeight - (e.y - v.y) / v.scale};
}

void PressKey(const EventTranslator& events, WindowEvent::Key key) {
  InputField* field = InputField::focused();
  if (!field) return;
  switch (key) {
    case WindowEvent::Key::BACKSPACE:
      field->Backspace();
      break;
    case WindowEvent::Key::DELETE:
      field->Delete();
      break;
    case WindowEvent::Key::LEFT:
      field->MoveCaretLeft();
      break;
    case WindowEvent::Key::RIGHT:
      field->MoveCaretRight();
      break;
    case WindowEvent::Key::HOME:
      field->MoveCaretToStart();
      break;
    case WindowEvent::Key::END:
      field->MoveCaretToEnd();
      break;
    case WindowEvent::Key::PASTE:
      if (events.readClipboard) {
        if (std::optional<std::string> text = events.readClipboard()) field->InsertText(*text);
      }
      break;
  }
}

}  // namespace

void EventTranslator::Handle(const WindowEvent& e) {
  switch (e.kind) {
    case WindowEvent::Kind::QUIT:
      quit_ = true;
      break;
    case WindowEvent::Kind::PRESS:
      Input::PointerDown(ToPicture(e, pictureWidth_, pictureHeight_));
      break;
    case WindowEvent::Kind::RELEASE:
      Input::PointerUp(ToPicture(e, pictureWidth_, pictureHeight_));
      break;
    case WindowEvent::Kind::MOVE:
      Input::PointerMove(ToPicture(e, pictureWidth_, pictureHeight_));
      break;
    case WindowEvent::Kind::SCROLL:
      Input::Scroll(e.scroll);
      break;
    case WindowEvent::Kind::TEXT:
      if (InputField* f = InputField::focused()) f->InsertText(e.text);
      break;
    case WindowEvent::Kind::KEY:
      PressKey(*this, e.key);
      break;
    case WindowEvent::Kind::FOCUS_LOST:
      // A repeated loss is dropped, and since paused_ starts false, a gain with no loss before it
      // calls nothing.
      if (paused_) break;
      paused_ = true;
      if (onPause) onPause();
      break;
    case WindowEvent::Kind::FOCUS_GAINED:
      if (!paused_) break;
      paused_ = false;
      if (onResume) onResume();
      break;
    case WindowEvent::Kind::UNCOVERED:
      uncovered_ = true;
      break;
  }
}

bool EventTranslator::TakeUncovered() {
  // Reading clears the flag, so several uncoverings between two calls are reported once.
  const bool uncovered = uncovered_;
  uncovered_ = false;
  return uncovered;
}

}  // namespace engine
