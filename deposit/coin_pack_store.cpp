/*
 * Turns a pack index into a Commodity, hands it to the deposit panel, and credits the coins when
 * the success event returns the pack. Nothing but the Commodity itself links a purchase to its
 * result: MakeCommodity writes the coin count into posision and OnChargeSuccess reads it back.
 * Start needs a registered FunctionDefine; without one the panel can still open, but no success
 * reaches the store.
 */
#include "deposit/coin_pack_store.h"

#include <string>

#include "deposit/deposit_info_ui.h"
#include "netkit/kit/function_define.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "puzzle/game_manager.h"

namespace deposit {

namespace {

using Handler = netkit::CallbackDef::OnCallBackParams1_Commodity;

// Bound afresh on each call; removal relies on the binding comparing equal to the one added
// earlier, so adding and removing both go through this helper.
Handler SuccessHandler(CoinPackStore* store) {
  return Handler::Bind<&CoinPackStore::OnChargeSuccess>(store);
}
Handler FailureHandler(CoinPackStore* store) {
  return Handler::Bind<&CoinPackStore::OnChargeFailed>(store);
}

}  // namespace

const std::map<std::int32_t, CoinPackStore::ProductData>& CoinPackStore::ProductDataDict() {
  static const std::map<std::int32_t, ProductData> table = {
      {1, {1, 5.0, 500, "1"}},     {2, {2, 10.0, 1000, "2"}},   {3, {3, 20.0, 2000, "3"}},
      {4, {4, 50.0, 5000, "4"}},   {5, {5, 100.0, 10000, "5"}}, {6, {6, 200.0, 20000, "6"}},
      {7, {7, 500.0, 50000, "7"}},
  };
  return table;
}

netkit::Commodity CoinPackStore::MakeCommodity(int index) {
  const auto& table = ProductDataDict();
  const auto it = table.find(index);
  // An index such as 9 has no row and falls back to row 1 (5.0, 500 coins), so row 1 must stay in
  // the table or at(1) throws.
  const ProductData& row = it != table.end() ? it->second : table.at(1);
  netkit::Commodity commodity;
  commodity.id = row.index;
  commodity.amount = row.amount;
  commodity.extra_items = {{"2", static_cast<double>(row.coinCount)}};
  commodity.posision = row.coinCount;
  commodity.productId = row.productId;
  return commodity;
}

void CoinPackStore::Awake() {
  instance = this;
  if (engine::Scene* scene = gameObject()->scene()) scene->KeepAcrossScenes(gameObject());
}

void CoinPackStore::Start() {
  netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
  if (!fd) {
    engine::Log::Error("CoinPackStore: there is no FunctionDefine; no charge will credit coins");
    return;
  }
  fd->chargeSuccessCallBackParams1.RemoveListener(SuccessHandler(this));
  fd->chargeSuccessCallBackParams1.AddListener(SuccessHandler(this));
  fd->chargeFailCallBackParams1.RemoveListener(FailureHandler(this));
  fd->chargeFailCallBackParams1.AddListener(FailureHandler(this));
  // Remembered so that OnDestroy removes the handlers from the object they were added to, even if
  // Instance() has changed by then.
  subscribed_ = fd;
}

void CoinPackStore::OnDestroy() {
  if (netkit::FunctionDefine* fd = subscribed_.get()) {
    fd->chargeSuccessCallBackParams1.RemoveListener(SuccessHandler(this));
    fd->chargeFailCallBackParams1.RemoveListener(FailureHandler(this));
  }
  subscribed_ = nullptr;
  // Cleared only while it still names this store, so a store that has since taken the place stays
  // registered.
  if (instance.get() == this) instance = nullptr;
}

void CoinPackStore::CustomBuyProductId(int index) {
  netkit::Commodity commodity = MakeCommodity(index);
  DepositInfoUI* panel = DepositInfoUI::Instance();
  if (!panel) {
    engine::Log::Error("CoinPackStore: there is no deposit panel; pack " +
                       std::to_string(commodity.id) + " cannot be bought");
    return;
  }
  panel->Show(std::move(commodity));
}

void CoinPackStore::OnChargeSuccess(const netkit::Commodity& commodity) {
  engine::Log::Info("OnChargeSuccess prodcutIndex = " + std::to_string(commodity.id));
  if (!GameManager::instance) {
    engine::Log::Error("CoinPackStore: there is no game controller; the " +
                       std::to_string(commodity.posision) + " coins of pack " +
                       std::to_string(commodity.id) + " are not credited");
    return;
  }
  GameManager::instance->AddCoin(commodity.posision);
}

void CoinPackStore::OnChargeFailed(const netkit::Commodity& commodity) {
  engine::Log::Info("OnChargeFailed prodcutIndex = " + std::to_string(commodity.id));
}

}  // namespace deposit
