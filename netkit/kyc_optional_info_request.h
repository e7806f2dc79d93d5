#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the optional identity-check information.
class KYCOptionalInfoRequest : public HttpRequest {
 public:
  KYCOptionalInfoRequest(std::string kycLevel, delegate_OnResult OnResult);
};

}  // namespace netkit
