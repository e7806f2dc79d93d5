/*
 * Sets the path of the form commit and a long time-out of 150 s.
 */
#include "netkit/charge_form_commit_request.h"

namespace netkit {

ChargeFormCommitRequest::ChargeFormCommitRequest(delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "charge/form/commit";
  timeout = 150;
}

}  // namespace netkit
