#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "deposit/order_book.h"
#include "deposit/pay_center_response.h"
#include "netkit/api/charge.h"

namespace deposit {

// How a deposit step that the deposit screens share ends: the Failed notice, the two charge
// events of FunctionDefine with the attempt's pack, and the answer about an order (recorded in
// the pending orders, so that a paid order is credited once). The deposit panel, the card form
// and the web view confirm their orders through it. Without a registered FunctionDefine no
// event fires.
class ChargeOutcome {
 public:
  static constexpr const char* kFailedNotice = "<color=#00FFDFFF>Failed</color>";

  // The Failed notice, through the kit's notification routine.
  static void FailedNotice();
  // The failure event (FunctionDefine::OnChargeFailed) with the pack.
  static void Failed(const netkit::Commodity& pack, std::int32_t errorCode = -1,
                     const std::string& errorMsg = "");
  // The success event with the pack (when it has listeners).
  static void Succeeded(const netkit::Commodity& pack);

  // A failed order-query reply about `order`: the failed answer recorded, the Failed notice and
  // the failure event with the reply's error (-1 and no message without one).
  static void QueryFailed(const OrderKey& order, const QueryOrderResponse& reply,
                          const netkit::Commodity& pack);
  // An answer about `order` (its state, none for a failed reply), recorded in the pending orders
  // (PendingOrders::Answered): true when the order is paid. The success event fires with the pack
  // only the first time the order is reported paid.
  static bool PaidOnce(const OrderKey& order, std::optional<std::int32_t> state,
                       const netkit::Commodity& pack);
  // The confirmation of `order` by the state an answer gives (none for a failed reply): true
  // when it is paid (PaidOnce); otherwise the Failed notice and the failure event, false. The
  // web view's confirmations, by either route.
  static bool Confirmed(const OrderKey& order, std::optional<std::int32_t> state,
                        const netkit::Commodity& pack);
  // The confirmation of `order` by an order-query reply that did not fail: true when it is paid
  // (PaidOnce); otherwise NotPaid, false. The deposit panel's and the card form's.
  static bool Confirmed(const OrderKey& order, const QueryOrderResponse& reply,
                        const netkit::Commodity& pack);
  // An order queried and not paid: the info line "<color=orange>ConfirmResult: status=S
  // error_code=C tips_msg=M</color>" (each empty when the reply lacks it; the message escaped),
  // the Failed notice and the failure event.
  static void NotPaid(const QueryOrderResponse& reply, const netkit::Commodity& pack);
};

}  // namespace deposit
