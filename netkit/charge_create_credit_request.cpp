/*
 * Sets the path of the card-charge call; the constructor itself adds no parameters.
 */
#include "netkit/charge_create_credit_request.h"

namespace netkit {

ChargeCreateCreditRequest::ChargeCreateCreditRequest(delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "charge/create/credit_card";
}

}  // namespace netkit
