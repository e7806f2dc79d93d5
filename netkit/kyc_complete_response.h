#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/response.h"

namespace netkit {

// The reply to the identity-check submission. `data` is missing when the reply has none.
class KYCCompleteResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::int32_t kyc_status = 0;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCCompleteResponse::Data, status, kyc_status)
NETKIT_JSON_DERIVED_RECORD(KYCCompleteResponse, Response, data)

}  // namespace netkit
