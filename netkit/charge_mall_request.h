#pragma once
#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the coin-pack list.
class ChargeMallRequest : public HttpRequest {
 public:
  explicit ChargeMallRequest(delegate_OnResult OnResult);
};

}  // namespace netkit
