/*
 * Sets the path of the coin-pack call and adds no parameters.
 */
#include "netkit/charge_mall_request.h"

namespace netkit {

ChargeMallRequest::ChargeMallRequest(delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "charge/mall";
}

}  // namespace netkit
