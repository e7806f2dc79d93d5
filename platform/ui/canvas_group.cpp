#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace engine {

CanvasGroup::Effective CanvasGroup::Of(const GameObject* obj) {
  Effective e;
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      e.alpha *= Clamp01(g->alpha);
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
