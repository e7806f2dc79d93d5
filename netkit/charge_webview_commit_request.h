#pragma once
#include <cstdint>
#include <string>

#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the commit of a payment made in the web view; a commit is tried up to
// five times without a pause and reports only its last failure.
class ChargeWebviewCommitRequest : public HttpRequest {
 public:
  ChargeWebviewCommitRequest(std::string order_id, std::string end_url, std::string url_params,
                             delegate_OnResult OnResult);
};

}  // namespace netkit
