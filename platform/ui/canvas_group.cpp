#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

// Every group on the object and above it, nearest first, each object's groups ended by a null.
void CollectGroups(const GameObject* obj, std::vector<const CanvasGroup*>& out) {
  out.clear();
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    bool any = false;
    for (const auto& c : t->gameObject()->components()) {
      if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) {
        out.push_back(g);
        any = true;
      }
    }
    if (any) out.push_back(nullptr);
  }
}

// Combines the groups of CollectGroups: each object's enabled groups, up to the object whose
// groups ignore their parents'.
CanvasGroup::Effective Combine(const std::vector<const CanvasGroup*>& groups) {
  CanvasGroup::Effective e;
  bool stop = false;
  for (const CanvasGroup* g : groups) {
    if (!g) {
      if (stop) break;
      continue;
    }
    if (!g->enabled()) continue;
    e.alpha *= Clamp01(g->alpha);
    e.interactable = e.interactable && g->interactable;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
    if (g->ignoreParentGroups) stop = true;
  }
  return e;
}

}  // namespace

CanvasGroup::Effective CanvasGroup::Of(const GameObject* obj) {
  std::vector<const CanvasGroup*> groups;
  CollectGroups(obj, groups);
  return Combine(groups);
}

CanvasGroup::Effective CanvasGroup::Chain::Of(const GameObject* obj) const {
  const Scene* scene = obj ? obj->scene() : nullptr;
  if (!scene) return CanvasGroup::Of(obj);
  const uint64_t version = UiStructureVersion(*scene);
  if (!cache_.CurrentFor(version) || cache_.value().object != obj) {
    Groups& g = cache_.Renew(version);
    g.object = obj;
    CollectGroups(obj, g.groups);
  }
  return Combine(cache_.value().groups);
}

}  // namespace engine
