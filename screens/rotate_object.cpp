#include "screens/rotate_object.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void RotateObject::Update() {
  // A turn about the object's own z axis: applied on the object's side of its rotation.
  engine::Transform* t = transform();
  t->SetLocalRotation(
      t->localRotation() *
      engine::Quaternion::AngleAxis(degreesPerSecond * engine::Time::deltaTime(), {0, 0, 1}));
}
