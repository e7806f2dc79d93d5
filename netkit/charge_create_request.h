#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the creation of a charge with a channel and a pack (sent by the deposit
// panel with an empty method).
class ChargeCreateRequest : public HttpRequest {
 public:
  ChargeCreateRequest(std::string _method, std::string _channel, std::int32_t charge_id,
                      delegate_OnResult OnResult);
};

}  // namespace netkit
