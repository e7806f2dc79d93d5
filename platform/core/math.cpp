/*
 * Turns a unit quaternion back into the angles Quaternion::Euler takes, each wrapped into [0,
 * 360).
 */
#include "platform/core/math.h"

namespace engine {
namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 plus 360 rounds to 360.0f, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinx = 2.0f * (w * x - y * z);
  sinx = Clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // Near an x angle of 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
  // takes the whole turn.
  if (std::fabs(sinx) > 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    ey = -ey;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
