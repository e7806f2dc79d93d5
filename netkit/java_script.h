#pragma once
#include <string>

#include "netkit/json_helper.h"

namespace netkit {

// One page script for the payment web view: the URL fragment that selects the page, and the
// script as the server sends it.
struct JavaScript {
  std::string sub_string;
  std::string script;
};
NETKIT_JSON_RECORD(JavaScript, sub_string, script)

}  // namespace netkit
