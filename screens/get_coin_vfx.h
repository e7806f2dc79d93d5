#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "screens/fly_coin.h"

// The coin-fly effect of a coin gain: its coins set off one after another.
class GetCoinVfx : public engine::Component {
  ENGINE_COMPONENT(GetCoinVfx)
 public:
  static constexpr float SPAWN_INTERVAL = 0.075f;

  std::vector<engine::Ref<FlyCoin>> coinObjectList;

  // For each coin in order: activate it, start it, wait SPAWN_INTERVAL. Run it on this
  // component: StartCoroutine(SpawnCoinVfxIE()).
  engine::Routine SpawnCoinVfxIE();
  void SpawnCoinVfx();
};
