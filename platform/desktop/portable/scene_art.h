#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/portable/material_drawer.h"
#include "platform/desktop/portable/sprite_provider.h"

namespace engine {

// What the application registers with the desktop renderer: the painter of its sprites (none:
// every sprite is a placeholder) and the drawers of its own materials, by material name (the
// sprites of any other material are drawn as plain pictures), with the version of its art.
struct SceneArt {
  std::shared_ptr<const SpriteProvider> sprites;
  std::map<std::string, std::shared_ptr<const MaterialDrawer>> materials;
  // The version of the painters: pictures painted by another version are painted again rather
  // than read from the painted-picture cache. Empty: nothing is kept between runs.
  std::string version;
};

}  // namespace engine
