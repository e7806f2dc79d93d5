#pragma once
#include <cstdint>
#include <string>

#include "netkit/json_helper.h"

namespace netkit {

// The identity-check state attached to an order.
struct KycInfo {
  std::string kyc_level;
  std::int32_t status = 0;
  std::int32_t need_kyc = 0;
  std::string token;
  std::int32_t kyc_source = 0;
  bool is_artificial = false;
};
NETKIT_JSON_RECORD(KycInfo, kyc_level, status, need_kyc, token, kyc_source, is_artificial)

}  // namespace netkit
