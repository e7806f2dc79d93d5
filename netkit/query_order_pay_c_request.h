#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the order query at the payment service; tried up to three times,
// reporting only its last failure.
class QueryOrderPayCRequest : public HttpRequest {
 public:
  QueryOrderPayCRequest(std::string app_order_id, delegate_OnResult OnResult);
};

}  // namespace netkit
