/*
 * Moves a coin in straight segments, a step per frame. StartFly() resets the state and Update()
 * advances it until the path ends; after that the coin rests until StartFly() is called again.
 */
#include "screens/fly_coin.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace {
// A waypoint that is gone yields the fallback, which keeps the coin where it is.
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& t, engine::Vector3 fallback) {
  return t ? t->position() : fallback;
}
float Distance(engine::Vector3 a, engine::Vector3 b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

void FlyCoin::StartFly() {
  pathIndex = 0;
  if (path.size() < 2) {
    // Nothing to fly along.
    stopFly = true;
    speed = 0;
    gameObject()->SetActive(false);
    return;
  }
  transform()->SetPosition(PositionOf(path[0], transform()->position()));
  nextPos = PositionOf(path[1], transform()->position());
  speed = FLY_SPEED;
  stopFly = false;
}

void FlyCoin::Update() {
  if (stopFly) return;
  engine::Vector3 pos = transform()->position();
  float remaining = Distance(pos, nextPos);
  float step = speed * engine::Time::deltaTime();
  // Landing on the waypoint prevents overshoot, and a distance of 0 ends here too, so the division
  // below never sees zero.
  if (remaining <= step || remaining <= 0) {
    pos = nextPos;
  } else {
    float f = step / remaining;
    pos = {pos.x + (nextPos.x - pos.x) * f, pos.y + (nextPos.y - pos.y) * f,
           pos.z + (nextPos.z - pos.z) * f};
  }
  transform()->SetPosition(pos);
  if (Distance(pos, nextPos) > ARRIVAL_RADIUS) return;
  pathIndex += 1;
  // With 3 waypoints, index 1 gives 2 < 3 and flies on; index 2 gives 3 and ends the flight.
  if (static_cast<size_t>(pathIndex) + 1 >= path.size()) {
    pathIndex = 0;
    speed = 0;
    stopFly = true;
    gameObject()->SetActive(false);
    return;
  }
  transform()->SetPosition(PositionOf(path[static_cast<size_t>(pathIndex)], pos));
  nextPos = PositionOf(path[static_cast<size_t>(pathIndex) + 1], pos);
}
