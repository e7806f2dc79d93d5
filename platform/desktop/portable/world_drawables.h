#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;
class Scene;

// What the renderer draws of the world: the scene's sprites, lines and particle effects, in the
// order of its components (objects in creation order, each object's components in order; equal
// sorting orders draw in it). Found once for each structure of the scene, without allocating
// once its list has grown.
class WorldDrawables {
 public:
  enum class Kind : uint8_t { SPRITE, LINE, PARTICLES };
  struct Entry {
    Kind kind;
    const Component* component;
  };

  const std::vector<Entry>& Of(Scene& scene);

 private:
  const Scene* scene_ = nullptr;
  uint64_t version_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace engine
