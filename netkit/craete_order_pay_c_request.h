#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the order creation at the payment service, with a fresh session id.
class CraeteOrderPayCRequest : public HttpRequest {
 public:
  CraeteOrderPayCRequest(std::string name, std::int32_t charge_id,
                         std::int32_t use_channel_recommend, delegate_OnResult OnResult);
};

}  // namespace netkit
