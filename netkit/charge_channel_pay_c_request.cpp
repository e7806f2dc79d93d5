/*
 * Sets the path of the payment service's channel list and a 15 s time-out.
 */
#include "netkit/charge_channel_pay_c_request.h"

namespace netkit {

ChargeChannelPayCRequest::ChargeChannelPayCRequest(delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "payment/user/channel";
  timeout = 15;
}

}  // namespace netkit
