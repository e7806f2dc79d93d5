#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "netkit/kit/scene_singleton.h"
#include "platform/core/result.h"
#include "platform/core/routine.h"
#include "platform/net/http_result.h"

namespace engine::net {
class HttpClient;
struct HttpRequestSpec;
}  // namespace engine::net

namespace netkit {

class HttpRequest;
class Response;

// The game-server transport: sends HttpRequests through the engine's HTTP client, at most one
// at a time per API path, shows the waiting indicator while one runs, and turns each finished
// attempt into a callback, a silent drop or a retry by the rules of the reply's result code.
//
// The manager owns its HTTP client and pumps it in its Update, once per frame, so completions
// arrive on the main thread in a later frame than the send. Everything here runs on the main
// thread; the API path set is the only guard. Nothing throws to callers.
class HttpManager : public SceneSingleton<HttpManager> {
  ENGINE_COMPONENT(HttpManager)
 public:
  // The engine's version, sent as "UnityVer".
  static constexpr const char* kEngineVersion = "1.0";

  // The busy keys (HttpRequest::BusyKey: the API path, with the order for a web-view commit) of
  // the requests in flight or waiting for a retry.
  static inline std::set<std::string> uniqueAPIs;
  static inline std::string GSAPIURL;              // payCenterUrl + "/api", set at Start
  static inline std::vector<std::pair<std::string, std::string>> headers;
  static const std::set<std::string> ignorePopupNoticeAPIs;
  static const std::set<std::string> callbackPopupNoticeAPIs;
  static const std::set<std::string> noHandleResponseAPIs;

  void Awake_() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Sends the request unless doWithNoToken is false, no manager is registered or its busy key
  // is taken; a dropped request gets no callback and no log line. True when it was taken.
  static bool Post(std::shared_ptr<HttpRequest> request);
  static bool Get(std::shared_ptr<HttpRequest> request);

  bool Post_(std::shared_ptr<HttpRequest> request);
  bool Get_(std::shared_ptr<HttpRequest> request);
  // True when the request's busy key is taken; otherwise takes it.
  static bool IsUniqued(const HttpRequest& request);

  // One attempt: the pause, the encoding and the send.
  engine::Routine Request(std::shared_ptr<HttpRequest> request);
  // The completion of every attempt.
  void OnRequestFinished(std::shared_ptr<HttpRequest> request,
                         const engine::net::HttpResult& result);
  // The reply rules; true when the attempt is handled, false when it failed.
  bool DoResponse(const std::shared_ptr<HttpRequest>& request,
                  const engine::net::HttpResult& result);
  // A retry: the pause, then another attempt.
  engine::Routine DoRequest(std::shared_ptr<HttpRequest> request);

  static void ShowWaittingUI(const HttpRequest& request);
  static void HideWaittingUI(const HttpRequest& request);
  static void SetDefHeaders(engine::net::HttpRequestSpec& outgoing);
  // The body of a raw POST: the JSON body, or the encrypted envelope around it. An error when the
  // envelope cannot be made; then the request is not sent in the clear.
  static engine::Result<std::string> CheckUseEncryptData(HttpRequest& request);
  static void SendClientLogError_(const std::string& info, bool ta);

  // The client this manager sends through (for tests and tools).
  engine::net::HttpClient* client() const { return client_.get(); }

 private:
  // Encodes and sends one attempt (outside the routine, so that no lambda sits in a coroutine).
  void SendAttempt(const std::shared_ptr<HttpRequest>& request);
  // Delivers an attempt that could not be sent as a failure, in the next frame.
  engine::Routine FinishLater(std::shared_ptr<HttpRequest> request, engine::net::HttpResult result);
  // Runs the callback when the request has one.
  static void Callback(const HttpRequest& request, const std::shared_ptr<Response>& reply);

  std::shared_ptr<engine::net::HttpClient> client_;
  bool registered_ = false;
};

}  // namespace netkit
