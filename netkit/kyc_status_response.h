#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/response.h"

namespace netkit {

// The reply to the identity-check status. `data` is missing when the reply has none.
class KYCStatusResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::string kyc_level;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCStatusResponse::Data, status, kyc_level)
NETKIT_JSON_DERIVED_RECORD(KYCStatusResponse, Response, data)

}  // namespace netkit
