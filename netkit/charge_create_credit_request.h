#pragma once
#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the creation of a card charge.
class ChargeCreateCreditRequest : public HttpRequest {
 public:
  explicit ChargeCreateCreditRequest(delegate_OnResult OnResult);
};

}  // namespace netkit
