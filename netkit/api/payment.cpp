/*
 * Builds the order and query requests of the payment API and derives values from its replies. The
 * request constructors hand path, parameters and callback to ApiRequest; the reply methods work on
 * `data` once it is parsed, and completing an order's extra parameters changes that record in
 * place.
 */
#include "netkit/api/payment.h"

#include <utility>

#include "netkit/kit/server_time_tool.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"

namespace netkit {

std::vector<ChargeChannel> ChargeChannelPayCResponse::ToChargeChannels() const {
  std::vector<ChargeChannel> out;
  if (!data) return out;
  // Only the keys matter here; method and merchant id stay empty.
  for (const auto& [name, ignored] : data->channel_list) out.push_back({name, {}, {}});
  return out;
}

bool CraeteOrderPayCResponse::Data::IsInRisk() const {
  // The end second itself no longer counts: with an end of 1000, second 999 is in risk and 1000 is
  // not. A missing end time means no risk.
  return IsRiskStep() && risk_charge_end_time.has_value() &&
         ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time &&
         !except_risk_control;
}

std::string CraeteOrderPayCResponse::Data::GetExtraParamJson() {
  const std::pair<const char*, Json> entries[] = {
      {"user_agent", engine::SystemInfo::operatingSystem()},
      {"platform", "Android"},
      {"app_vesion", engine::Application::version()},
      {"device_model", engine::SystemInfo::deviceModel()},
      {"mobile_uid", std::int32_t{0}},
      {"language", HttpRequest::SystemLanguage()},
      {"client_ips", std::int32_t{0}},
  };
  for (const auto& [key, value] : entries) {
    // The test comes before the write, so a present value is never overwritten. If the reply
    // already holds "language", the five entries before it are added and the result is empty.
    if (extra_params.find(key) != extra_params.end()) return {};
    extra_params[key] = value;
  }
  return JsonHelper::ToJson(extra_params);
}

CraeteOrderPayCRequest::CraeteOrderPayCRequest(std::string name, std::int32_t charge_id,
                                               std::int32_t use_channel_recommend,
                                               delegate_OnResult OnResult)
    : ApiRequest("payment/order",
                 {{"name", std::move(name)},
                  {"charge_id", charge_id},
                  {"use_channel_recommend", use_channel_recommend},
                  {"session_id", HelperFuncs::CreateRandomIds(32)}},
                 std::move(OnResult)) {}

QueryOrderPayCRequest::QueryOrderPayCRequest(std::string app_order_id, delegate_OnResult OnResult)
    : ApiRequest("payment/query", {{"app_order_id", std::move(app_order_id)}},
                 std::move(OnResult)) {
  repeat = 3;
  repeatSpace = 0;
  timeout = 60;
  CallOnceWhenError = true;
}

}  // namespace netkit
