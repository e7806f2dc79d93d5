#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/adjust_data.h"
#include "netkit/balance.h"
#include "netkit/response.h"

namespace netkit {

// The reply to a web-view commit. `data` is missing when the reply has none, which a caller
// that needs the payment state must treat as a failure.
class ChargeWebviewCommitResponse : public Response {
 public:
  struct Data {
    std::string step;
    std::int32_t charge_id = 0;
    std::int32_t status = 0;  // 3: paid
    std::string order_id;
    Balance balance;
    std::int64_t user_id = 0;
    std::int32_t id = 0;
    std::string error;
    std::int32_t error_handle = 0;
    std::optional<std::int32_t> charge_activity_id;
    Balance charge_amount;
    std::string channel;
    std::string net_amount;
    AdjustData adjust;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeWebviewCommitResponse::Data, step, charge_id, status, order_id, balance,
                   user_id, id, error, error_handle, charge_activity_id, charge_amount, channel,
                   net_amount, adjust)
NETKIT_JSON_DERIVED_RECORD(ChargeWebviewCommitResponse, Response, data)

}  // namespace netkit
