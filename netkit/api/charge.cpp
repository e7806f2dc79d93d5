/*
 * Derives what the charge replies do not state outright, such as a running risk wait or a channel
 * name, and sets up the web-view commit with its retry settings.
 */
#include "netkit/api/charge.h"

#include "netkit/kit/server_time_tool.h"

namespace netkit {

bool ChargeCreateResponse::Data::IsInRisk() const {
  // The end second itself is outside: with an end of 100, 99 is in risk and 100 is not.
  return IsRiskStep() && risk_charge_end_time.has_value() &&
         ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
}

std::string ChargeCreateCreditResponse::Data::ChannelName() {
  if (!_channel.empty()) return _channel;
  // Searching from the right keeps underscores within the name: "cash_app_17" gives "cash_app".
  const std::size_t cut = order_id.rfind('_');
  if (cut == std::string::npos || cut == 0) return {};
  _channel = order_id.substr(0, cut);
  return _channel;
}

std::string ChargeCreateCreditResponse::Data::ErrorEx() const {
  if (!error_code) return {};
  if (*error_code == 400) return "Fail";
  return Error();
}

ChargeWebviewCommitRequest::ChargeWebviewCommitRequest(std::string order_id, std::string end_url,
                                                       std::string url_params,
                                                       delegate_OnResult OnResult)
    : ApiRequest("charge/webview/commit", {{"order_id", std::move(order_id)}},
                 std::move(OnResult)) {
  if (!end_url.empty()) AddParam("end_url", std::move(end_url));
  if (!url_params.empty()) AddParam("url_params", std::move(url_params));
  // Reads the id back from the first parameter because the argument has been moved from; order_id
  // must therefore stay first.
  uniqueKey = api + "?order_id=" + ValueText(*Params.front().value);
  repeat = 5;
  repeatSpace = 0;
  timeout = 150;
  CallOnceWhenError = true;
}

}  // namespace netkit
