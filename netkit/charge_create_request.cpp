/*
 * Builds the charge-creation call, with the method as the last part of its path.
 */
#include "netkit/charge_create_request.h"

namespace netkit {

ChargeCreateRequest::ChargeCreateRequest(std::string _method, std::string _channel,
                                         std::int32_t charge_id, delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  // An empty method leaves the path as "charge/create/".
  api = "charge/create/" + _method;
  AddParam("name", std::move(_channel));
  AddParam("charge_id", charge_id);
}

}  // namespace netkit
