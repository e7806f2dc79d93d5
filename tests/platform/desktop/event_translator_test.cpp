// The window's events in the engine's terms: where a press lands on the picture, what typing and
// the editing keys do to the focused field, pause and resume once each, quit, and when the
// picture must be shown again.
#include "platform/desktop/portable/event_translator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/scene/input.h"
#include "platform/ui/input_field.h"

namespace engine {
namespace {

using Kind = WindowEvent::Kind;
using Key = WindowEvent::Key;

// Positions are in window pixels from the top left, with y growing downwards. The window's size
// travels with each event, so the mapping can follow a resize.
WindowEvent Pointer(Kind kind, int x, int y, int windowWidth, int windowHeight) {
  WindowEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.windowWidth = windowWidth;
  e.windowHeight = windowHeight;
  return e;
}

WindowEvent Of(Kind kind) {
  WindowEvent e;
  e.kind = kind;
  return e;
}

WindowEvent Press(Key key) {
  WindowEvent e = Of(Kind::KEY);
  e.key = key;
  return e;
}

WindowEvent Typed(const std::string& text) {
  WindowEvent e = Of(Kind::TEXT);
  e.text = text;
  return e;
}

// Covers the mapping from window to picture, including points outside the picture, which still
// count as touches and are not clamped to its edge.
TEST(EventTranslatorTest, TheLeftButtonIsATouchAtThePicturePointUnderIt) {
  // A 1080x1920 picture, scaled to fit the window and centred in whole pixels (506 wide in an
  // 800x900 window, from x = 147), origin at the bottom left.
  const struct {
    const char* what;
    int x, y, windowWidth, windowHeight;
    // In the 800x900 window the scale is 900 / 1920 = 0.46875. The centre gives (400 - 147) /
    // 0.46875 = 539.733, not 540, because the bar is a whole number of pixels while the scale is
    // not rounded. On the bar, (0 - 147) / 0.46875 = -313.6.
    Vector2 at;
  } cases[] = {
      {"the centre of a window of the picture's shape", 270, 480, 540, 960, {540, 960}},
      {"its top left corner", 0, 0, 540, 960, {0, 1920}},
      {"its bottom right corner", 540, 960, 540, 960, {1080, 0}},
      {"the centre of a wider window, bars beside", 400, 450, 800, 900, {539.733f, 960}},
      {"the left edge of the picture in it", 147, 900, 800, 900, {0, 0}},
      {"a point on the bar, beside the picture", 0, 450, 800, 900, {-313.6f, 960}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Input is static, and no case releases its press, so without this a touch would carry over
    // into the next case.
    Input::Reset();
    EventTranslator events(1080, 1920);
    events.Handle(Pointer(Kind::PRESS, c.x, c.y, c.windowWidth, c.windowHeight));
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    EXPECT_NEAR(Input::GetTouch(0).position.x, c.at.x, 0.01f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, c.at.y, 0.01f);
  }
  Input::Reset();
}

// One BeginFrame follows each step, so the touch is seen in turn as begun, moved and ended. The
// window is half the picture's size, so the move to (200, 300) lands at x = 400 and, counted from
// the bottom, y = 1920 - 600.
TEST(EventTranslatorTest, MovesReleasesAndTheWheelReachTheInput) {
  Input::Reset();
  EventTranslator events(1080, 1920);
  events.Handle(Pointer(Kind::PRESS, 100, 100, 540, 960));
  Input::BeginFrame();
  events.Handle(Pointer(Kind::MOVE, 200, 300, 540, 960));
  WindowEvent wheel = Of(Kind::SCROLL);
  wheel.scroll = 1.5f;
  events.Handle(wheel);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::MOVED);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 400);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 1920 - 600);
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.5f);
  events.Handle(Pointer(Kind::RELEASE, 200, 300, 540, 960));
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
  EXPECT_FALSE(events.quit());
  Input::Reset();
}

TEST(EventTranslatorTest, TypingAndTheEditingKeysGoToTheFocusedFieldOnly) {
  Scene scene;
  InputField* field = scene.CreateObject("Field")->AddComponent<InputField>();
  scene.Begin();
  int clipboardReads = 0;
  std::optional<std::string> clipboard = "zz";
  EventTranslator events(1080, 1920);
  // The callback captures by reference, so clearing the clipboard later in the test changes what
  // the next paste reads.
  events.readClipboard = [&] {
    ++clipboardReads;
    return clipboard;
  };
  // Without a focused field nothing is typed and the clipboard is not read.
  for (const WindowEvent& e : {Typed("abc"), Press(Key::BACKSPACE), Press(Key::PASTE)})
    events.Handle(e);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(clipboardReads, 0);

  // The translator is never handed the field; activating it is what makes the same kinds of event
  // take effect.
  field->ActivateInputField();
  // The steps build on each other, so their order matters. The caret counts characters, not bytes:
  // after "é", which takes two bytes in UTF-8, it stands at 4. RIGHT at the end of the text leaves
  // it where it is.
  const struct {
    WindowEvent event;
    const char* text;
    int caret;
  } steps[] = {
      {Typed("abc"), "abc", 3},    {Press(Key::LEFT), "abc", 2},  {Press(Key::BACKSPACE), "ac", 1},
      {Press(Key::HOME), "ac", 0}, {Press(Key::DELETE), "c", 0},  {Press(Key::END), "c", 1},
      {Press(Key::RIGHT), "c", 1}, {Press(Key::PASTE), "czz", 3}, {Typed("é"), "czzé", 4},
  };
  for (const auto& s : steps) {
    events.Handle(s.event);
    EXPECT_EQ(field->text(), s.text);
    EXPECT_EQ(field->caretPosition(), s.caret) << s.text;
  }
  // Of all the steps only PASTE asks for the clipboard, and just once.
  EXPECT_EQ(clipboardReads, 1);
  clipboard.reset();  // an empty clipboard pastes nothing
  events.Handle(Press(Key::PASTE));
  EXPECT_EQ(field->text(), "czzé");
  EXPECT_EQ(clipboardReads, 2);
  field->DeactivateInputField();
}

// The translator starts out as focused, so the first FOCUS_GAINED is silent, and repeats of the
// current state are dropped: six events give three calls. Losing focus does not count as quitting.
TEST(EventTranslatorTest, LeavingAndComingBackPauseAndResumeOnceEach) {
  std::vector<std::string> heard;
  EventTranslator events(1080, 1920);
  events.onPause = [&] { heard.push_back("pause"); };
  events.onResume = [&] { heard.push_back("resume"); };
  for (Kind k : {Kind::FOCUS_GAINED, Kind::FOCUS_LOST, Kind::FOCUS_LOST, Kind::FOCUS_GAINED,
                 Kind::FOCUS_GAINED, Kind::FOCUS_LOST})
    events.Handle(Of(k));
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "pause"}));
  EXPECT_FALSE(events.quit());
  events.Handle(Of(Kind::QUIT));
  EXPECT_TRUE(events.quit());
}

// TakeUncovered clears the flag as it reads it, so two UNCOVERED events before a read ask for a
// single redraw. The flag starts set, which gets the first picture shown, and losing focus does
// not set it.
TEST(EventTranslatorTest, ThePictureIsShownAtFirstAndAgainOnceUncovered) {
  EventTranslator events(1080, 1920);
  EXPECT_TRUE(events.TakeUncovered());
  EXPECT_FALSE(events.TakeUncovered());
  events.Handle(Of(Kind::FOCUS_LOST));
  EXPECT_FALSE(events.TakeUncovered());
  events.Handle(Of(Kind::UNCOVERED));
  events.Handle(Of(Kind::UNCOVERED));
  EXPECT_TRUE(events.TakeUncovered());
  EXPECT_FALSE(events.TakeUncovered());
}

}  // namespace
}  // namespace engine
