/*
 * Prepares the payment/query call for one order, identified by app_order_id, with its own retry
 * and timeout settings.
 */
#include "netkit/query_order_pay_c_request.h"

namespace netkit {

QueryOrderPayCRequest::QueryOrderPayCRequest(std::string app_order_id, delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "payment/query";
  AddParam("app_order_id", std::move(app_order_id));
  repeat = 3;
  // Zero means the attempts follow each other without a pause.
  repeatSpace = 0;
  timeout = 60;
  CallOnceWhenError = true;
}

}  // namespace netkit
