#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/response.h"

namespace netkit {

// The reply to the optional identity-check information. `data` is missing when the reply has none.
class KYCOptionalInfoResponse : public Response {
 public:
  struct Data {
    std::string token;
    std::string kyc_level;
    std::int32_t status = 0;
    std::int32_t need_kyc = 0;
    std::int32_t reward_bonus = 0;
    std::int32_t kyc_type = 0;
    std::int32_t kyc_source = 0;
    bool is_artificial = false;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCOptionalInfoResponse::Data, token, kyc_level, status, need_kyc, reward_bonus,
                   kyc_type, kyc_source, is_artificial)
NETKIT_JSON_DERIVED_RECORD(KYCOptionalInfoResponse, Response, data)

}  // namespace netkit
