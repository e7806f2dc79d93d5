/*
 * Sets the path of the channel-list call and adds no parameters.
 */
#include "netkit/charge_channel_request.h"

namespace netkit {

ChargeChannelRequest::ChargeChannelRequest(delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "charge/channel";
}

}  // namespace netkit
