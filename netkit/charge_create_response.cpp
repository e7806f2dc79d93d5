/*
 * Tests a charge's risk hold against the kit clock; without an end time there is none.
 */
#include "netkit/charge_create_response.h"

#include "netkit/server_time_tool.h"

namespace netkit {

bool ChargeCreateResponse::Data::IsInRisk() const {
  return IsRiskStep() && risk_charge_end_time.has_value() &&
         ServerTimeTool::ServerTimeSpanSecondsInt32() < *risk_charge_end_time;
}

}  // namespace netkit
