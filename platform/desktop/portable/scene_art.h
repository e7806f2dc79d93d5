#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/portable/material_drawer.h"
#include "platform/desktop/portable/sprite_provider.h"

namespace engine {

// What the application registers with the desktop renderer: the painter of its sprites (none:
// every sprite is a placeholder) and the drawers of its own materials, by material name (the
// sprites of any other material are drawn as plain pictures).
struct SceneArt {
  std::shared_ptr<const SpriteProvider> sprites;
  std::map<std::string, std::shared_ptr<const MaterialDrawer>> materials;
};

}  // namespace engine
