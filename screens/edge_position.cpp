/*
 * Places the object once at start, so later changes of the camera's size do not move it.
 */
#include "screens/edge_position.h"

#include "platform/core/transform.h"
#include "platform/scene/camera.h"

void EdgePosition::Start() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float z = transform()->position().z;
  transform()->SetPosition({side * camera->orthographicSize * camera->aspect(), 0, z});
}
