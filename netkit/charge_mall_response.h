#pragma once
#include <optional>
#include <string>
#include <vector>

#include "netkit/commodity.h"
#include "netkit/response.h"

namespace netkit {

// The reply to the coin-pack list. `data` is missing when the reply has none.
class ChargeMallResponse : public Response {
 public:
  using Commodity = ::netkit::Commodity;  // one coin pack
  struct Config {
    std::string diamond;
  };
  struct Data {
    std::vector<Commodity> list;
    Config config;
    std::vector<Commodity> season_card_list;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeMallResponse::Config, diamond)
NETKIT_JSON_RECORD(ChargeMallResponse::Data, list, config, season_card_list)
NETKIT_JSON_DERIVED_RECORD(ChargeMallResponse, Response, data)

}  // namespace netkit
