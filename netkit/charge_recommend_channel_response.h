#pragma once
#include <optional>
#include <string>
#include <vector>

#include "netkit/charge_create_credit_response.h"
#include "netkit/response.h"

namespace netkit {

// The reply to the recommended-channel call. `data` is missing when the reply has none.
class ChargeRecommendChannelResponse : public Response {
 public:
  using Field = ChargeCreateCreditResponse::Field;  // one input field of a form
  struct Data {
    std::string channel;
    std::vector<Field> fields;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeRecommendChannelResponse::Data, channel, fields)
NETKIT_JSON_DERIVED_RECORD(ChargeRecommendChannelResponse, Response, data)

}  // namespace netkit
