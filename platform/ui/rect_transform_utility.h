#pragma once
#include "platform/core/math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between the world, the screen (pixels, origin bottom left) and UI rectangles,
// for placing UI over a world point and the reverse. Canvases are screen-space overlays, so
// the camera only matters for world points that are not UI.
class RectTransformUtility {
 public:
  // A world point to screen pixels through the camera (the main camera when none is given);
  // without any camera the point's x and y are taken as pixels.
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  // A screen point to the rectangle's local space (origin at its pivot, canvas units): false
  // when the rectangle is scaled to nothing along an axis.
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen,
                                                 Vector2* local);
  // A screen point to a world position on the rectangle's plane (for a UI object under a
  // canvas, the world position is the screen point itself).
  static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen,
                                                 Vector3* world);
  // Whether the screen point lies in the rectangle as it is turned and scaled on screen.
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen);
};

}  // namespace engine
