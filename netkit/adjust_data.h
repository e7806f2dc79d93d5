/*
 * A record of two numbers, both zero until JSON fills them.
 */
#pragma once
#include <cstdint>

#include "netkit/json_helper.h"

namespace netkit {

struct AdjustData {
  double amount = 0;
  std::int32_t is_push = 0;
};
NETKIT_JSON_RECORD(AdjustData, amount, is_push)

}  // namespace netkit
