#pragma once
#include <cstdint>
#include <string>

#include "netkit/json_helper.h"

namespace netkit {

// One deposit attempt, filled by the deposit panel and the card form.
struct DepositChargeData {
  std::string name;  // the channel key
  std::string method;
  std::string merchant_id;
  std::string app_order_id;  // the order id
  double amount = 0;         // the price
  std::string call_back_url;
  std::string currency;
  std::int32_t charge_id = 0;  // the pack id
};
NETKIT_JSON_RECORD(DepositChargeData, name, method, merchant_id, app_order_id, amount,
                   call_back_url, currency, charge_id)

}  // namespace netkit
