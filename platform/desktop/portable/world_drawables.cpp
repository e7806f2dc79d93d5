/*
 * Sorts a scene's components into sprites, lines and particle systems, and keeps the list until
 * the scene or its structure version changes.
 */
#include "platform/desktop/portable/world_drawables.h"

#include "platform/core/scene.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {

const std::vector<WorldDrawables::Entry>& WorldDrawables::Of(Scene& scene) {
  // Callers get a reference to the kept list, whose contents are replaced when a later call finds
  // another scene or version.
  if (scene_ == &scene && version_ == scene.structureVersion()) return entries_;
  scene_ = &scene;
  version_ = scene.structureVersion();
  entries_.clear();
  for (Component* c : scene.FindObjectsOfType<Component>()) {
    if (dynamic_cast<SpriteRenderer*>(c)) {
      entries_.push_back({Kind::SPRITE, c});
    } else if (dynamic_cast<LineRenderer*>(c)) {
      entries_.push_back({Kind::LINE, c});
    } else if (dynamic_cast<ParticleSystem*>(c)) {
      entries_.push_back({Kind::PARTICLES, c});
    }
  }
  return entries_;
}

}  // namespace engine
