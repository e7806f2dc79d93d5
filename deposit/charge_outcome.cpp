/*
 * Turns an answer about an order into what the player and the charge listeners get. The answer
 * goes to the pending orders first, and their verdict, not the raw state, decides what follows: a
 * first credit fires the success event, a repeated one counts as paid without an event, and any
 * other verdict leads the confirmations to the notice and the failure event.
 */
#include "deposit/charge_outcome.h"

#include "deposit/pending_orders.h"
#include "netkit/kit/function_define.h"
#include "netkit/util/debug_log.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/log.h"

namespace deposit {

void ChargeOutcome::FailedNotice() { netkit::HelperFuncs::ShowNotification(kFailedNotice); }

void ChargeOutcome::Failed(const netkit::Commodity& pack, std::int32_t errorCode,
                           const std::string& errorMsg) {
  if (netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance())
    fd->OnChargeFailed(pack, errorCode, errorMsg, false);
}

void ChargeOutcome::Succeeded(const netkit::Commodity& pack) {
  if (netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance())
    fd->chargeSuccessCallBackParams1.Invoke(pack);
}

void ChargeOutcome::QueryFailed(const OrderKey& order, const QueryOrderResponse& reply,
                                const netkit::Commodity& pack) {
  // The empty state records that the query gave no answer about the order.
  PendingOrders::Answered(order, std::nullopt);
  FailedNotice();
  Failed(pack, reply.error ? reply.error->error_code : -1,
         reply.error ? reply.error->error_msg : std::string());
}

bool ChargeOutcome::PaidOnce(const OrderKey& order, std::optional<std::int32_t> state,
                             const netkit::Commodity& pack) {
  const OrderBook::Outcome outcome = PendingOrders::Answered(order, state);
  if (outcome == OrderBook::Outcome::CREDIT) Succeeded(pack);
  // An order credited earlier still returns true, so a second reply about it is not shown as a
  // failure, while the success event stays at one.
  return outcome == OrderBook::Outcome::CREDIT || outcome == OrderBook::Outcome::ALREADY_CREDITED;
}

bool ChargeOutcome::Confirmed(const OrderKey& order, std::optional<std::int32_t> state,
                              const netkit::Commodity& pack) {
  if (PaidOnce(order, state, pack)) return true;
  FailedNotice();
  Failed(pack);
  return false;
}

bool ChargeOutcome::Confirmed(const OrderKey& order, const QueryOrderResponse& reply,
                              const netkit::Commodity& pack) {
  if (PaidOnce(order, PendingOrders::StateOf(reply), pack)) return true;
  NotPaid(reply, pack);
  return false;
}

// Records nothing itself: Confirmed has already passed the answer to the pending orders.
void ChargeOutcome::NotPaid(const QueryOrderResponse& reply, const netkit::Commodity& pack) {
  const std::string status = reply.data ? std::to_string(reply.data->status) : "";
  const std::string code = reply.error ? std::to_string(reply.error->error_code) : "";
  // Network text in a log line cannot forge lines.
  const std::string message = reply.error ? engine::Log::Escape(reply.error->error_msg) : "";
  netkit::DebugLog::Orange("ConfirmResult: status=" + status + " error_code=" + code +
                           " tips_msg=" + message);
  FailedNotice();
  // The event carries the defaults, -1 and no message; the reply's own code and text go only into
  // the log line, unlike in QueryFailed.
  Failed(pack);
}

}  // namespace deposit
