/*
 * Builds the web-view commit: the order id is always sent, the two URL values only when they have
 * text, and the retry settings replace the base's.
 */
#include "netkit/charge_webview_commit_request.h"

namespace netkit {

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(std::string order_id, std::string end_url,
                                                       std::string url_params,
                                                       delegate_OnResult OnResult)
    : HttpRequest(std::move(OnResult)) {
  api = "charge/webview/commit";
  AddParam("order_id", std::move(order_id));
  // An empty value is left out altogether, so the server sees no "end_url" key rather than an
  // empty one.
  if (!end_url.empty()) AddParam("end_url", std::move(end_url));
  if (!url_params.empty()) AddParam("url_params", std::move(url_params));
  repeat = 5;
  repeatSpace = 0;
  timeout = 150;
  CallOnceWhenError = true;
}

}  // namespace netkit
