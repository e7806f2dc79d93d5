/*
 * Prepares the kyc/status call, whose only parameter set here is the level.
 */
#include "netkit/kyc_status_request.h"

namespace netkit {

KYCStatusRequest::KYCStatusRequest(std::string kycLevel, delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "kyc/status";
  AddParam("kyc_level", std::move(kycLevel));
}

}  // namespace netkit
