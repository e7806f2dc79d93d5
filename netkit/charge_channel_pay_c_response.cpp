/*
 * Turns the keys of the reply's channel map into channel records, leaving method and merchant id
 * empty.
 */
#include "netkit/charge_channel_pay_c_response.h"

namespace netkit {

std::vector<ChargeChannel> ChargeChannelPayCResponse::ToChargeChannels() const {
  std::vector<ChargeChannel> out;
  if (!data) return out;
  for (const auto& [name, ignored] : data->channel_list) out.push_back({name, {}, {}});
  return out;
}

}  // namespace netkit
