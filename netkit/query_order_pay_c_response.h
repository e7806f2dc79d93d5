#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/adjust_data.h"
#include "netkit/balance.h"
#include "netkit/commodity.h"
#include "netkit/kyc_optional_info_data.h"
#include "netkit/response.h"

namespace netkit {

// The reply to an order query at the payment service. `data` is missing when the reply has
// none.
class QueryOrderPayCResponse : public Response {
 public:
  struct Data {
    std::int32_t id = 0;
    std::string order_no;
    std::string app_order_id;
    std::int32_t charge_id = 0;
    double amount = 0;
    std::int32_t status = 0;
    std::string source_name;
    Balance balance;
    double net_amount = 0;
    Commodity recommend_charge;
    std::int32_t error_code = 0;
    std::string error_msg;
    std::string tips_msg;
    KYCOptionalInfoData kyc_info_optional;
    AdjustData adjust;

    const std::string& ChannelName() const { return source_name; }
    const std::string& ErrorMsg() const { return error_msg; }
    // `tips_msg` when it is not empty, else ErrorMsg().
    const std::string& TipsMsg() const { return tips_msg.empty() ? ErrorMsg() : tips_msg; }
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(QueryOrderPayCResponse::Data, id, order_no, app_order_id, charge_id, amount,
                   status, source_name, balance, net_amount, recommend_charge, error_code,
                   error_msg, tips_msg, kyc_info_optional, adjust)
NETKIT_JSON_DERIVED_RECORD(QueryOrderPayCResponse, Response, data)

}  // namespace netkit
