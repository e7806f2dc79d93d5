#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/response.h"

namespace netkit {

// The reply to the reward of the optional identity check. `data` is missing when the reply has
// none.
class KYCOptionalGetRewardResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::int32_t reward_bonus = 0;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCOptionalGetRewardResponse::Data, status, reward_bonus)
NETKIT_JSON_DERIVED_RECORD(KYCOptionalGetRewardResponse, Response, data)

}  // namespace netkit
