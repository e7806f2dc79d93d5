#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "netkit/transport/http_request.h"
#include "netkit/transport/pumped_client.h"
#include "platform/core/result.h"
#include "platform/net/http_result.h"

namespace engine::net {
struct HttpRequestSpec;
}

namespace netkit {

class Response;

// The game-server transport: sends HttpRequests through the transport core (PumpedClient over
// RequestPump), at most one at a time per busy key, shows the waiting indicator while one runs,
// and turns each finished attempt into a callback, a silent drop or a retry by the rules of the
// reply's result code. The core is pumped once per frame, so completions arrive on the main
// thread in a later frame than the send. Nothing throws to callers.
class HttpManager : public PumpedClient<HttpManager, HttpRequest> {
  ENGINE_COMPONENT(HttpManager)
 public:
  // The engine's version, sent as "UnityVer".
  static constexpr const char* kEngineVersion = "1.0";

  // uniqueAPIs holds the busy keys (HttpRequest::BusyKey: the API path, with the order for a
  // web-view commit) of the requests in flight or waiting for a retry.
  static inline std::string GSAPIURL;  // payCenterUrl + "/api", set at Start
  static inline std::vector<std::pair<std::string, std::string>> headers;
  static const std::set<std::string> ignorePopupNoticeAPIs;
  static const std::set<std::string> callbackPopupNoticeAPIs;
  static const std::set<std::string> noHandleResponseAPIs;

  void Awake_() override;
  void Start() override;

  // Sends the request unless doWithNoToken is false, no manager is registered or its busy key
  // is taken; a dropped request gets no callback and no log line. True when it was taken.
  static bool Post(std::shared_ptr<HttpRequest> request);
  static bool Get(std::shared_ptr<HttpRequest> request);

  // The reply rules; true when the attempt is handled, false when it failed.
  bool DoResponse(const std::shared_ptr<HttpRequest>& request,
                  const engine::net::HttpResult& result);

  static void SetDefHeaders(engine::net::HttpRequestSpec& outgoing);
  // The body of a raw POST: the JSON body, or the encrypted envelope around it. An error when the
  // envelope cannot be made; then the request is not sent in the clear.
  static engine::Result<std::string> CheckUseEncryptData(HttpRequest& request);
  static void SendClientLogError_(const std::string& info, bool ta);

 private:
  // What this client changes of the transport core: the base URL, the default headers, the
  // envelope, no retry once doWithNoToken is false, and the signing texts wiped at the end.
  const std::string& BaseUrl() const override { return GSAPIURL; }
  engine::Result<std::string> RawBody(PumpedRequest& request) override;
  void Complete(engine::net::HttpRequestSpec& outgoing) override { SetDefHeaders(outgoing); }
  bool MayRetry(const PumpedRequest& request) const override;
  void Ended(PumpedRequest& request) override;

  // Runs the callback when the request has one.
  static void Callback(const HttpRequest& request, const std::shared_ptr<Response>& reply);
};

}  // namespace netkit
