#pragma once
#include "netkit/http_request.h"

namespace netkit {

// The game-server call for the commit of a charge form.
class ChargeFormCommitRequest : public HttpRequest {
 public:
  explicit ChargeFormCommitRequest(delegate_OnResult OnResult);
};

}  // namespace netkit
