/*
 * Scales the turn by the frame's elapsed time, so the speed does not depend on the frame rate.
 */
#include "netkit/kit/image_spiner.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace netkit {

void ImageSpiner::Update() {
  engine::Transform* t = transform();
  engine::Vector3 e = t->eulerAngles();
  e.z += speed * engine::Time::deltaTime();
  t->SetEulerAngles(e);
}

}  // namespace netkit
