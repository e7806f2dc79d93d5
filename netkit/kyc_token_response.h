#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "netkit/response.h"

namespace netkit {

// The reply to the identity-check token. `data` is missing when the reply has none.
class KYCTokenResponse : public Response {
 public:
  struct Data {
    std::int32_t status = 0;
    std::string token;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(KYCTokenResponse::Data, status, token)
NETKIT_JSON_DERIVED_RECORD(KYCTokenResponse, Response, data)

}  // namespace netkit
