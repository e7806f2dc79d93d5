/*
 * Prepares the kyc/submit call with its level and type parameters, handing the result callback to
 * the base request.
 */
#include "netkit/kyc_complete_request.h"

namespace netkit {

KYCCompleteRequest::KYCCompleteRequest(std::string kycLevel, std::int32_t authType,
                                       delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "kyc/submit";
  AddParam("kyc_level", std::move(kycLevel));
  AddParam("kyc_type", authType);
}

}  // namespace netkit
