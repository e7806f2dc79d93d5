#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the identity-check status.
class KYCStatusRequest : public HttpRequest {
 public:
  KYCStatusRequest(std::string kycLevel, delegate_OnResult OnResult);
};

}  // namespace netkit
