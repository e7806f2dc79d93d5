#pragma once
#include <cstdint>

namespace engine {

class Scene;

// The kind of structure (Scene::structureVersion) that the UI's kept values follow: the walk,
// the rectangles' links, the canvas groups above each object, the layouts' children. It is
// claimed by the components whose presence, activity or place one of those values depends on:
// rectangles, canvases, canvas groups, graphics, masks, layout groups and selectables.
uint32_t UiStructureKind();
// The scene's number for that kind.
uint64_t UiStructureVersion(const Scene& scene);

}  // namespace engine
