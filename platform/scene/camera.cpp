/*
 * Keeps the enabled cameras in one shared list and maps between pixels and world units from the
 * camera's position, orthographicSize and the screen's aspect; the camera's rotation plays no
 * part.
 */
#include "platform/scene/camera.h"

#include <vector>

#include "platform/core/transform.h"
#include "platform/scene/screen.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

// The front is the camera enabled longest ago; disabling it passes the role to the next one.
Camera* Camera::main() { return Cameras().empty() ? nullptr : Cameras().front(); }

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

float Camera::pixelWidth() const { return static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return static_cast<float>(Screen::height()); }
float Camera::aspect() const { return pixelWidth() / pixelHeight(); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Vector3 c = transform()->position();
  float halfH = orthographicSize;
  float halfW = orthographicSize * aspect();
  float x = c.x + (s.x / pixelWidth() * 2 - 1) * halfW;
  float y = c.y + (s.y / pixelHeight() * 2 - 1) * halfH;
  return {x, y, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector3 c = transform()->position();
  float halfH = orthographicSize;
  float halfW = orthographicSize * aspect();
  float x = ((w.x - c.x) / halfW + 1) * 0.5f * pixelWidth();
  float y = ((w.y - c.y) / halfH + 1) * 0.5f * pixelHeight();
  return {x, y, w.z - c.z};
}

}  // namespace engine
