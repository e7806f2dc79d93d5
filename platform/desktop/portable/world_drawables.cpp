/*
 * Of hands out a list it keeps between calls, rebuilt only when it is asked about another scene or
 * the structure version has changed. The returned reference is to that kept list, so a later
 * rebuild changes it, and its entries point to components that the scene's objects own.
 */
#include "platform/desktop/portable/world_drawables.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {

const std::vector<WorldDrawables::Entry>& WorldDrawables::Of(Scene& scene) {
  if (scene_ == &scene && version_ == scene.structureVersion()) return entries_;
  scene_ = &scene;
  version_ = scene.structureVersion();
  entries_.clear();
  // The components of the active objects, as Scene::FindObjectsOfType<Component> lists them,
  // without its lists.
  for (const std::unique_ptr<GameObject>& o : scene.objects()) {
    if (o->destroyPending() || !o->activeInHierarchy()) continue;
    for (const std::unique_ptr<Component>& owned : o->components()) {
      const Component* c = owned.get();
      // Disabled components are listed too; SceneRenderer::Draw skips them each frame.
      if (dynamic_cast<const SpriteRenderer*>(c)) {
        entries_.push_back({Kind::SPRITE, c});
      } else if (dynamic_cast<const LineRenderer*>(c)) {
        entries_.push_back({Kind::LINE, c});
      } else if (dynamic_cast<const ParticleSystem*>(c)) {
        entries_.push_back({Kind::PARTICLES, c});
      }
    }
  }
  return entries_;
}

}  // namespace engine
