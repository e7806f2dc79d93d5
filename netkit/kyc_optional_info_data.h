/*
 * A plain record with its JSON field list. An order query reply holds one by value, so it exists
 * there even when nothing filled it, with empty strings, zeros and false.
 */
#pragma once
#include <cstdint>
#include <string>

#include "netkit/json_helper.h"

namespace netkit {

// The optional identity check offered after an order.
struct KYCOptionalInfoData {
  std::string token;
  std::string kyc_level;
  std::int32_t status = 0;
  std::int32_t need_kyc = 0;
  std::int32_t reward_bonus = 0;
  std::int32_t kyc_type = 0;
  std::int32_t kyc_source = 0;
  bool is_artificial = false;
  std::int32_t kyc_trigger_source = 0;
  std::int32_t real_certification = 0;
  std::int32_t need_certification = 0;
};
// The list names the members exactly, so renaming one means changing it here too.
NETKIT_JSON_RECORD(KYCOptionalInfoData, token, kyc_level, status, need_kyc, reward_bonus, kyc_type,
                   kyc_source, is_artificial, kyc_trigger_source, real_certification,
                   need_certification)

}  // namespace netkit
