#pragma once
#include "platform/core/component.h"

namespace netkit {

// Turns its object continuously about z, for spinner images.
class ImageSpiner : public engine::Component {
  ENGINE_COMPONENT(ImageSpiner)
 public:
  float speed = -200;  // degrees per second added to the z angle

  void Update() override;
};

}  // namespace netkit
