#pragma once
#include <optional>
#include <string>
#include <vector>

#include "netkit/charge_channel.h"
#include "netkit/response.h"

namespace netkit {

// The reply to the payment service's channel list. `data` is missing when the reply has none.
class ChargeChannelPayCResponse : public Response {
 public:
  struct Data {
    std::vector<std::string> white_list;
    OrderedMap<std::vector<std::string>> channel_list;
  };
  std::optional<Data> data;

  // One channel per key of `channel_list`, in the reply's order, named after the key; none
  // when the reply has no data or no channel list.
  std::vector<ChargeChannel> ToChargeChannels() const;
};
NETKIT_JSON_RECORD(ChargeChannelPayCResponse::Data, white_list, channel_list)
NETKIT_JSON_DERIVED_RECORD(ChargeChannelPayCResponse, Response, data)

}  // namespace netkit
