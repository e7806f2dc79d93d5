/*
 * Prepares the kyc/reward call for one level and sets its own retry count and pause between
 * attempts.
 */
#include "netkit/kyc_optional_get_reward_request.h"

namespace netkit {

KYCOptionalGetRewardRequest::KYCOptionalGetRewardRequest(std::string kycLevel,
                                                         delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "kyc/reward";
  AddParam("kyc_level", std::move(kycLevel));
  repeat = 3;
  repeatSpace = 1.0f;
}

}  // namespace netkit
