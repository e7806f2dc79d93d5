#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A two-point line (a stream, a beam) in world coordinates, with a colour at each end.
class LineRenderer : public Component {
  ENGINE_COMPONENT(LineRenderer)
 public:
  Vector3 positions[2];
  Color startColor = Color::White();
  Color endColor = Color::White();
  float startWidth = 0.2f;
  float endWidth = 0.2f;
  int sortingOrder = 0;

  void SetPosition(int index, Vector3 p) {
    if (index == 0 || index == 1) positions[index] = p;
  }
  Vector3 GetPosition(int index) const { return positions[index == 1 ? 1 : 0]; }
};

}  // namespace engine
