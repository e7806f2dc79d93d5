#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the identity-check submission.
class KYCCompleteRequest : public HttpRequest {
 public:
  KYCCompleteRequest(std::string kycLevel, std::int32_t authType, delegate_OnResult OnResult);
};

}  // namespace netkit
