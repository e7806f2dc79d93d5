#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/scene/sprite_renderer.h"

// The wall backgrounds: one sprite per wall item of the shop, and the renderer that shows
// the wall behind the bottles.
class BGManager : public engine::Component {
  ENGINE_COMPONENT(BGManager)
 public:
  std::vector<std::string> bgList;  // wall sprites by wall index
  engine::Ref<engine::SpriteRenderer> bgSpr;

  // Shows wall `index`. An index outside bgList (a damaged "CurrentWall") keeps the wall
  // shown and logs a warning.
  void SetBG(int index);
};
