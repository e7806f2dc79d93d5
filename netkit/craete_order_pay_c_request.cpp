/*
 * Builds the order-creation call from the channel name, the pack's charge id and the
 * recommendation flag, and adds a session id of its own.
 */
#include "netkit/craete_order_pay_c_request.h"

#include "netkit/helper_funcs.h"

namespace netkit {

CraeteOrderPayCRequest::CraeteOrderPayCRequest(std::string name, std::int32_t charge_id,
                                               std::int32_t use_channel_recommend,
                                               delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "payment/order";
  AddParam("name", std::move(name));
  AddParam("charge_id", charge_id);
  AddParam("use_channel_recommend", use_channel_recommend);
  // Drawn once per constructed request, so two orders with the same arguments still carry
  // separately generated ids.
  AddParam("session_id", HelperFuncs::CreateRandomIds(32));
}

}  // namespace netkit
