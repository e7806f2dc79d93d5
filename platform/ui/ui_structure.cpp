/*
 * Looks up a scene's structure version under one process-wide kind.
 */
#include "platform/ui/ui_structure.h"

#include "platform/core/scene.h"

namespace engine {

uint32_t UiStructureKind() {
  // Claimed once, on the first call, so every scene shares it.
  static const uint32_t kind = Scene::NewStructureKind();
  return kind;
}

uint64_t UiStructureVersion(const Scene& scene) {
  return scene.structureVersion(UiStructureKind());
}

}  // namespace engine
