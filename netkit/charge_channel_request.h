#pragma once
#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the channel list of the charge APIs.
class ChargeChannelRequest : public HttpRequest {
 public:
  explicit ChargeChannelRequest(delegate_OnResult OnResult);
};

}  // namespace netkit
