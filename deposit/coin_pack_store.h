#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "netkit/api/charge.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace netkit {
class FunctionDefine;
}

namespace deposit {

// The seven coin packs sold for money and the way into a deposit: a coin-pack button of the shop
// names a pack index, the store turns that row of its table into the pack of the deposit (a
// Commodity) and opens the deposit panel with it. When a charge is confirmed, the success event
// of FunctionDefine brings the pack back here and its coins are credited through
// GameManager::AddCoin; a failed charge is only logged here (the step that failed told the
// player).
//
// The store registers itself in `instance` when its object is created and survives scene
// changes. Once every object exists it holds each of its two handlers on the charge events
// exactly once (removed, then added); they are removed when it is destroyed.
class CoinPackStore : public engine::Component {
  ENGINE_COMPONENT(CoinPackStore)
 public:
  // One row of the table.
  struct ProductData {
    std::int32_t index = 0;
    double amount = 0;  // the price in US dollars
    std::int32_t coinCount = 0;
    std::string productId;
  };

  static inline engine::Ref<CoinPackStore> instance;

  // Pack index -> row: 1 $5 500 coins, 2 $10 1000, 3 $20 2000, 4 $50 5000, 5 $100 10000,
  // 6 $200 20000, 7 $500 50000; the product id is the index as text.
  static const std::map<std::int32_t, ProductData>& ProductDataDict();
  // The pack of a deposit for a pack index: `id` the row's index, `amount` its price,
  // `extra_items` {"2": coins}, `posision` its coins (what a confirmed charge credits),
  // `productId`. An index without a row gives pack 1.
  static netkit::Commodity MakeCommodity(int index);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A coin-pack button: the pack of `index` and the deposit panel with it.
  void CustomBuyProductId(int index);

  // The handlers of the charge events.
  void OnChargeSuccess(const netkit::Commodity& commodity);
  void OnChargeFailed(const netkit::Commodity& commodity);

 private:
  engine::Ref<netkit::FunctionDefine> subscribed_;  // whose events hold the handlers
};

}  // namespace deposit
