#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the reward of the optional identity check; tried up to three times, a
// second apart.
class KYCOptionalGetRewardRequest : public HttpRequest {
 public:
  KYCOptionalGetRewardRequest(std::string kycLevel, delegate_OnResult OnResult);
};

}  // namespace netkit
