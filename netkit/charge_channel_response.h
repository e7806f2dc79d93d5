#pragma once
#include <optional>
#include <vector>

#include "netkit/charge_channel.h"
#include "netkit/response.h"

namespace netkit {

// The reply to the channel list. `data` is missing when the reply has none.
class ChargeChannelResponse : public Response {
 public:
  std::optional<std::vector<ChargeChannel>> data;
};
NETKIT_JSON_DERIVED_RECORD(ChargeChannelResponse, Response, data)

}  // namespace netkit
