/*
 * Prepares the kyc/info call, whose only parameter set here is the level.
 */
#include "netkit/kyc_optional_info_request.h"

namespace netkit {

KYCOptionalInfoRequest::KYCOptionalInfoRequest(std::string kycLevel, delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "kyc/info";
  AddParam("kyc_level", std::move(kycLevel));
}

}  // namespace netkit
