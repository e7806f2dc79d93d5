#pragma once
#include <cstdint>

#include "netkit/json_helper.h"

namespace netkit {

// A user's balance as the server reports it.
struct Balance {
  double money = 0;
  std::int32_t chips = 0;
  double bonus = 0;

  double Cash() const { return money + bonus; }
  std::int32_t Diamond() const { return chips; }
};
NETKIT_JSON_RECORD(Balance, money, chips, bonus)

}  // namespace netkit
