#pragma once
#include "platform/core/component.h"

// Pins its object to the left (side -1) or right (side +1) edge of the main camera's view
// when it starts: x = side x the camera's orthographic size x its aspect, y = 0, the object's
// own z. With the camera centred on x = 0 that is the edge of the view at height 0; children
// keep their offsets from it.
class EdgePosition : public engine::Component {
  ENGINE_COMPONENT(EdgePosition)
 public:
  float side = 1.0f;

  void Start() override;
};
