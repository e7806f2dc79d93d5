/*
 * Staggers the coins with a coroutine; a missing entry still takes its interval, so 10 entries
 * need 0.75 s.
 */
#include "screens/get_coin_vfx.h"

#include "platform/core/game_object.h"

engine::Routine GetCoinVfx::SpawnCoinVfxIE() {
  for (size_t i = 0; i < coinObjectList.size(); ++i) {
    if (FlyCoin* coin = coinObjectList[i].get()) {
      coin->gameObject()->SetActive(true);
      coin->StartFly();
    }
    co_await engine::WaitForSeconds{SPAWN_INTERVAL};
  }
}

void GetCoinVfx::SpawnCoinVfx() { StartCoroutine(SpawnCoinVfxIE()); }
