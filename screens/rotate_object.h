#pragma once
#include "platform/core/component.h"

// Spins its object about its own z axis, degreesPerSecond x the frame time every frame
// (positive turns counter-clockwise).
class RotateObject : public engine::Component {
  ENGINE_COMPONENT(RotateObject)
 public:
  float degreesPerSecond = 0.0f;

  void Update() override;
};
