#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

// One coin of the coin-fly effect: it flies along its waypoints at `speed` world units per
// second and deactivates itself at the last one.
class FlyCoin : public engine::Component {
  ENGINE_COMPONENT(FlyCoin)
 public:
  static constexpr float FLY_SPEED = 20.0f;
  static constexpr float ARRIVAL_RADIUS = 0.1f;

  std::vector<engine::Ref<engine::Transform>> path;  // at least two waypoints
  int32_t pathIndex = 0;
  engine::Vector3 nextPos{};
  float speed = 0;
  bool stopFly = true;

  // Puts the coin at the first waypoint and sets off towards the second.
  void StartFly();
  void Update() override;
  engine::FrameNeed NextFrameNeed() const override {
    return stopFly ? engine::FrameNeed::Never() : engine::FrameNeed::Now();
  }
};
