/*
 * Prepares the kyc/token call, with the level as its parameter.
 */
#include "netkit/kyc_token_request.h"

namespace netkit {

KYCTokenRequest::KYCTokenRequest(std::string kycLevel, delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "kyc/token";
  AddParam("kyc_level", std::move(kycLevel));
}

}  // namespace netkit
