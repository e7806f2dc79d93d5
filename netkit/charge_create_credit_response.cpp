/*
 * Derives the channel name and the error text of a card charge's reply.
 */
#include "netkit/charge_create_credit_response.h"

namespace netkit {

std::string ChargeCreateCreditResponse::Data::ChannelName() {
  if (!_channel.empty()) return _channel;
  // The id "abc_12_7" gives "abc_12"; "_7" and "abc" give the empty text, and nothing is kept.
  const std::size_t cut = order_id.rfind('_');
  if (cut == std::string::npos || cut == 0) return {};
  _channel = order_id.substr(0, cut);
  return _channel;
}

std::string ChargeCreateCreditResponse::Data::ErrorEx() const {
  if (!error_code) return {};
  if (*error_code == 400) return "Fail";
  return Error();
}

}  // namespace netkit
