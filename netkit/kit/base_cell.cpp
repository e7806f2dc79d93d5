/*
 * Caches the object and UI rectangle of a transform and switches that object on and off.
 */
#include "netkit/kit/base_cell.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace netkit {

BaseCell::BaseCell(engine::Transform* t) : transform(t) {
  // With no transform the object reference stays empty, and the two methods below then report
  // inactive and do nothing.
  if (!t) return;
  gameObject = t->gameObject();
  rectTransform = t->gameObject()->GetComponent<engine::RectTransform>();
  gameObject->SetActive(true);
}

bool BaseCell::activeSelf() const { return gameObject && gameObject->activeSelf(); }

void BaseCell::SetActiveSelf(bool value) {
  if (gameObject && gameObject->activeSelf() != value) gameObject->SetActive(value);
}

}  // namespace netkit
