#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the identity-check token.
class KYCTokenRequest : public HttpRequest {
 public:
  KYCTokenRequest(std::string kycLevel, delegate_OnResult OnResult);
};

}  // namespace netkit
