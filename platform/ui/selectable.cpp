/*
 * Works out on each call whether the control takes input and picks the matching tint, with
 * disabled winning over pressed.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && groups_.Of(gameObject()).interactable;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!IsInteractable()) {
    g->SetTint(disabledColor);
  } else if (pressed_) {
    g->SetTint(pressedColor);
  } else {
    g->SetTint(normalColor);
  }
}

// The press is dropped so that a control disabled while held does not come back pressed.
void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
