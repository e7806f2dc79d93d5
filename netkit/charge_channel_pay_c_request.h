#pragma once
#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the channels of the user at the payment service.
class ChargeChannelPayCRequest : public HttpRequest {
 public:
  explicit ChargeChannelPayCRequest(delegate_OnResult OnResult);
};

}  // namespace netkit
