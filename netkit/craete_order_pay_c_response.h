#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "netkit/kyc_info.h"
#include "netkit/response.h"

namespace netkit {

// The reply to an order creation at the payment service. `data` is missing when the reply has
// none.
class CraeteOrderPayCResponse : public Response {
 public:
  struct Data {
    std::string app_order_id;
    double amount = 0;
    std::string call_back_url;
    std::string currency;
    std::int32_t charge_id = 0;
    std::string step;
    std::optional<std::int32_t> risk_charge_end_time;
    bool except_risk_control = false;
    std::string app_data;
    std::vector<std::string> white_list;
    KycInfo kyc_info;
    OrderedMap<Json> extra_params;

    bool IsRiskStep() const { return step == "risk_control"; }
    // A risk step whose end lies after the kit clock's current second, unless the order is
    // excepted from the risk control.
    bool IsInRisk() const;
    bool IsRiskUser() const { return step == "risk_user"; }
    // Adds the device's entries to `extra_params` and returns it as one JSON object. The empty
    // text when one of the entries is already there (a second call, or a key the server sent);
    // the entries added before that one stay.
    std::string GetExtraParamJson();
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(CraeteOrderPayCResponse::Data, app_order_id, amount, call_back_url, currency,
                   charge_id, step, risk_charge_end_time, except_risk_control, app_data, white_list,
                   kyc_info, extra_params)
NETKIT_JSON_DERIVED_RECORD(CraeteOrderPayCResponse, Response, data)

}  // namespace netkit
