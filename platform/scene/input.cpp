/*
 * Turns raw pointer events into state that stays fixed for a frame, and holds the screen size. The
 * backend's calls only append to a queue or add up scroll; BeginFrame then drains the queue into
 * the touch list, the button flags and the position that the getters read. It must run once per
 * frame before anything reads input, since it also clears the previous frame's press and release
 * flags.
 */
#include "platform/scene/input.h"

#include "platform/scene/screen.h"

namespace engine {
namespace {
struct Raw {
  enum Kind { DOWN, MOVE, UP };
  Kind kind;
  Vector2 pos;
};
struct State {
  std::vector<Raw> queue;
  std::vector<Touch> touches;
  bool held = false;
  bool down = false;
  bool up = false;
  Vector2 pos;
  float scrollQueued = 0;
  float scroll = 0;
};
State& St() {
  static State s;
  return s;
}
int screenW = 1080;
int screenH = 1920;
}  // namespace

int Screen::width() { return screenW; }
int Screen::height() { return screenH; }
void Screen::SetSize(int w, int h) {
  // Each dimension is checked separately and a zero or negative one is ignored, so the size stays
  // positive for code that divides by it.
  if (w > 0) screenW = w;
  if (h > 0) screenH = h;
}

int Input::touchCount() { return static_cast<int>(St().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = St().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}
Vector2 Input::mousePosition() { return St().pos; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && St().down; }
bool Input::GetMouseButton(int b) { return b == 0 && St().held; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && St().up; }
float Input::mouseScrollDelta() { return St().scroll; }

void Input::PointerDown(Vector2 p) { St().queue.push_back({Raw::DOWN, p}); }
void Input::PointerMove(Vector2 p) { St().queue.push_back({Raw::MOVE, p}); }
void Input::PointerUp(Vector2 p) { St().queue.push_back({Raw::UP, p}); }
void Input::Scroll(float d) { St().scrollQueued += d; }

void Input::BeginFrame() {
  State& s = St();
  s.down = false;
  s.up = false;
  // Scroll calls between two frames are summed, and the sum is reported for one frame only.
  s.scroll = s.scrollQueued;
  s.scrollQueued = 0;
  // A touch that ended last frame is gone; a held one goes on as stationary.
  if (!s.touches.empty()) {
    Touch& t = s.touches.front();
    if (t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED) {
      s.touches.clear();
    } else {
      t.phase = TouchPhase::STATIONARY;
    }
  }
  // One press or one release per frame, so that a quick click still shows both phases.
  size_t used = 0;
  for (; used < s.queue.size(); ++used) {
    const Raw& r = s.queue[used];
    if (r.kind == Raw::MOVE) {
      s.pos = r.pos;
      // A move in the same frame as the press updates the mouse position but leaves the touch in
      // BEGAN at the point where it was pressed.
      if (!s.touches.empty() && s.touches.front().phase != TouchPhase::BEGAN) {
        s.touches.front().position = r.pos;
        s.touches.front().phase = TouchPhase::MOVED;
      }
      continue;
    }
    if (r.kind == Raw::DOWN) {
      if (s.held) continue;  // already down
      // The event is left unconsumed for the next frame. With DOWN and UP queued together, this
      // frame takes DOWN and stops at UP, and the next frame reports the release.
      if (s.down || s.up) break;
      s.pos = r.pos;
      s.held = true;
      s.down = true;
      s.touches.clear();
      s.touches.push_back({0, r.pos, TouchPhase::BEGAN});
      continue;
    }
    // UP
    if (!s.held) continue;
    if (s.down || s.up) break;
    s.pos = r.pos;
    s.held = false;
    s.up = true;
    if (!s.touches.empty()) {
      s.touches.front().position = r.pos;
      s.touches.front().phase = TouchPhase::ENDED;
    }
  }
  // Only the events handled above are removed; the rest keep their order.
  s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<long>(used));
}

void Input::Reset() { St() = State{}; }

}  // namespace engine
