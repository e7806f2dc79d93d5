/*
 * Judges whether a created order is still held by risk control and builds the text of its extra
 * parameters. The risk answer depends on the kit's clock and so can change between calls. Building
 * the text writes device facts into the reply's own map, so it changes the reply.
 */
#include "netkit/craete_order_pay_c_response.h"

#include <utility>

#include "netkit/http_request.h"
#include "netkit/server_time_tool.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"

namespace netkit {

bool CraeteOrderPayCResponse::Data::IsInRisk() const {
  // The end time is tested for a value before it is dereferenced. An end equal to the current
  // second no longer counts as risk.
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
    // Each key is tested just before it is added: a clash at "platform" returns the empty text
    // with "user_agent" already in the map.
    if (extra_params.find(key) != extra_params.end()) return {};
    extra_params[key] = value;
  }
  return JsonHelper::ToJson(extra_params);
}

}  // namespace netkit
