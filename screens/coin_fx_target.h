#pragma once
#include "platform/core/component.h"

// The point the flying coins aim at: 2.5 units left of and 1 unit below the top-right corner
// of the main camera's view, at depth 0. The level builder places it after every layout,
// since the camera's size follows the rows.
class CoinFXTarget : public engine::Component {
  ENGINE_COMPONENT(CoinFXTarget)
 public:
  void UpdatePos();
};
