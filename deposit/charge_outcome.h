#pragma once
#include <cstdint>
#include <string>

#include "deposit/pay_center_response.h"
#include "netkit/api/charge.h"

namespace deposit {

// How a deposit step that the deposit panel and the card form share ends: the Failed notice, the
// two charge events of FunctionDefine with the attempt's pack, and the result of an order query
// at the payment center. Without a registered FunctionDefine no event fires.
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

  // A failed order-query reply: the Failed notice and the failure event with the reply's error
  // (-1 and no message without one).
  static void QueryFailed(const QueryOrderResponse& reply, const netkit::Commodity& pack);
  // Whether the queried order is paid (state 3). A reply without data has no state: not paid.
  static bool IsPaid(const QueryOrderResponse& reply);
  // An order queried and not paid: the info line "<color=orange>ConfirmResult: status=S
  // error_code=C tips_msg=M</color>" (each empty when the reply lacks it; the message escaped),
  // the Failed notice and the failure event.
  static void NotPaid(const QueryOrderResponse& reply, const netkit::Commodity& pack);
};

}  // namespace deposit
