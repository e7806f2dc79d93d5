#pragma once
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
  int fingerId = 0;
  Vector2 position;  // screen pixels, origin at the bottom left
  TouchPhase phase = TouchPhase::BEGAN;
};

// Touches and the pointer of the current frame. The backend feeds raw presses, moves and
// releases between frames; BeginFrame (run by the backend's frame hook) turns them into this
// frame's touch list: a press becomes a touch in phase BEGAN for one frame, then STATIONARY or
// MOVED, and a release ENDED for one frame. The mouse (or the headless tap) is touch 0.
class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static Vector2 mousePosition();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // Scroll wheel movement of this frame (positive = away from the user).
  static float mouseScrollDelta();

  // Backend side.
  static void PointerDown(Vector2 screenPos);
  static void PointerMove(Vector2 screenPos);
  static void PointerUp(Vector2 screenPos);
  static void Scroll(float delta);
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
