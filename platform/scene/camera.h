#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// An orthographic camera looking down -z at the x-y plane. orthographicSize is half the
// visible height in world units; the width follows the screen's aspect.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  static Camera* main();

  float orthographicSize = 10.0f;
  Color backgroundColor{0.1f, 0.1f, 0.15f, 1};

  float aspect() const;
  // Screen pixels (origin bottom left) to world, on the plane z = 0.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float pixelWidth() const;
  float pixelHeight() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
