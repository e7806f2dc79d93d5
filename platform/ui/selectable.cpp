#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && groups_.Of(gameObject()).interactable;
}

Color Selectable::StateTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  g->SetTint(StateTint());
  if (live_.on) g->tintedBy_ = this;
}

void Selectable::OnEnable() {
  live_.on = true;
  ApplyTint();
}

// A target graphic given just after the selectable was added (after its OnEnable) is followed
// from here: before the first frame that runs it.
void Selectable::Start() { ApplyTint(); }

void Selectable::OnDisable() {
  live_.on = false;
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
