#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

// The bottle skins: the body sprite and the liquid-mask sprite of each skin, both indexed by
// skin id (the shop's bottle item index). Bottles read them when they change skin.
class BottleSkinManager : public engine::Component {
  ENGINE_COMPONENT(BottleSkinManager)
 public:
  std::vector<std::string> tubeSkinList;
  std::vector<std::string> tubeMaskList;
};
