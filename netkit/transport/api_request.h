#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "netkit/transport/http_request.h"
#include "netkit/transport/response.h"
#include "platform/core/callback.h"

namespace netkit {

// A game-server request whose reply record is `Reply`: the base of the request classes of the
// API records (ChargeCreateRequest answers with ChargeCreateResponse, and so on). Its callback
// receives every outcome as a Reply, so no caller casts: the record that ResponseParser made for
// the reply text, or, for an outcome that the transport made itself (a failed attempt, an HTTP
// error, a path without a parser: only `code` and `error` set), a Reply with that `code` and
// `error` and no `data`. The transport sees an HttpRequest like any other.
template <class Reply>
class ApiRequest : public HttpRequest {
 public:
  // The callback of this request: takes the reply record of its API.
  using delegate_OnResult = engine::Callback<void(const std::shared_ptr<Reply>&)>;

 protected:
  // The API path and the first parameters, appended in the order given.
  ApiRequest(std::string path, std::initializer_list<HttpParam> params, delegate_OnResult OnResult)
      : HttpRequest(Typed(std::move(OnResult))) {
    api = std::move(path);
    Params.insert(Params.end(), params);
  }

 private:
  // No callback stays no callback, so the transport still sees that none is set.
  static HttpRequest::delegate_OnResult Typed(delegate_OnResult onResult) {
    if (!onResult) return {};
    return [onResult = std::move(onResult)](const std::shared_ptr<Response>& reply) {
      onResult(AsReply(reply));
    };
  }
  static std::shared_ptr<Reply> AsReply(const std::shared_ptr<Response>& reply) {
    if (auto typed = std::dynamic_pointer_cast<Reply>(reply)) return typed;
    auto typed = std::make_shared<Reply>();
    if (reply) {
      typed->code = reply->code;
      typed->error = reply->error;
    }
    return typed;
  }
};

}  // namespace netkit
