#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "netkit/response.h"

namespace netkit {

// The reply to a charge creation: the order and its payment page. `data` is missing when the
// reply has none, which a caller that needs the order must treat as a failure.
class ChargeCreateResponse : public Response {
 public:
  struct Monitor {
    std::vector<std::string> sub_string;  // end-of-payment URL markers
  };
  struct Data {
    std::string step;
    std::int32_t charge_id = 0;
    std::string order_id;
    std::string url;                                   // the payment page
    std::optional<std::int32_t> risk_charge_end_time;  // Unix seconds
    Monitor monitor;

    bool IsRiskStep() const { return step == "risk_control"; }
    // A risk step whose end lies after the kit clock's current second.
    bool IsInRisk() const;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeCreateResponse::Monitor, sub_string)
NETKIT_JSON_RECORD(ChargeCreateResponse::Data, step, charge_id, order_id, url, risk_charge_end_time,
                   monitor)
NETKIT_JSON_DERIVED_RECORD(ChargeCreateResponse, Response, data)

}  // namespace netkit
