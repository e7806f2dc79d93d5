#pragma once
#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the recommended channel.
class ChargeRecommendChannelRequest : public HttpRequest {
 public:
  explicit ChargeRecommendChannelRequest(delegate_OnResult OnResult);
};

}  // namespace netkit
