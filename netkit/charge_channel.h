/*
 * Holds one payment channel as a plain JSON record whose field names are the wire keys.
 */
#pragma once
#include <string>

#include "netkit/json_helper.h"

namespace netkit {

// One payment channel.
struct ChargeChannel {
  std::string name;
  std::string method;
  std::string merchant_id;
};
NETKIT_JSON_RECORD(ChargeChannel, name, method, merchant_id)

}  // namespace netkit
