#pragma once
#include <memory>
#include <set>
#include <string>

#include "netkit/kit/scene_singleton.h"
#include "platform/core/routine.h"
#include "platform/net/http_result.h"

namespace engine::net {
class HttpClient;
}

namespace deposit {

class PayCenterRequest;

// The payment-center transport: sends PayCenterRequests through the engine's HTTP client, at most
// one at a time per API path, shows the waiting indicator while one runs, retries an attempt that
// did not finish while attempts are left, and hands the reply text to the request's callback.
//
// Base URL: the configured payment-center URL followed by "/api/v1", set at Start; a request
// goes to it + "/" + its API path (a GET with "?" and the signed query). One request per busy key
// (PayCenterRequest::BusyKey: the API path, with the order number for an order query) runs at a
// time; a later one with the same key is dropped. Outcomes:
//  - a reply with a success status (200 to 299, 304): its body text reaches the callback,
//    whatever "status" it holds;
//  - any other HTTP status: the callback receives the text
//    {"info":"","status":0,"error":{"error_code":0,"error_msg":E}} with E the client's error text
//    ("Request Successfully, but server error. Status Code: …"); no retry;
//  - an attempt that did not finish (error, abort, time-outs): a warning line, then a retry after
//    repeatSpace seconds of game time while attempts are left; after the last one the callback
//    never runs.
// The waiting indicator is hidden and the key freed whenever an attempt ends; a retry takes the
// key again for its pause. A reply body is logged whole unless the request says not to
// (logBodies, the card launch): then only its length is, in the reply line and in the error text
// of an HTTP error status, which its callback receives too.
//
// The manager owns its HTTP client and pumps it in Update, once per frame, so completions
// arrive on the main thread in a later frame than the send. Everything here runs on the main
// thread; nothing throws to callers.
class PayCenterHttpManager : public netkit::SceneSingleton<PayCenterHttpManager> {
  ENGINE_COMPONENT(PayCenterHttpManager)
 public:
  // The busy keys of the requests in flight or waiting for a retry.
  static inline std::set<std::string> uniqueAPIs;
  static inline std::string APIURL;                // payCenterUrl + "/api/v1", set at Start

  void Awake_() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Send the request unless no manager is registered or its busy key is taken; a dropped request
  // gets no callback and no log line. Get sends it as a GET. True when the request was taken.
  static bool Post(std::shared_ptr<PayCenterRequest> request);
  static bool Get(std::shared_ptr<PayCenterRequest> request);

  bool Post_(std::shared_ptr<PayCenterRequest> request);
  bool Get_(std::shared_ptr<PayCenterRequest> request);
  // True when the request's busy key is taken; otherwise takes it.
  static bool IsUniqued(const PayCenterRequest& request);

  // One attempt: the pause, the encoding and the send.
  engine::Routine Request(std::shared_ptr<PayCenterRequest> request);
  // The completion of every attempt.
  void OnRequestFinished(std::shared_ptr<PayCenterRequest> request,
                         const engine::net::HttpResult& result);
  // Frees the path and delivers the outcome; true when it was handed to the callback, false for
  // an attempt that did not finish.
  bool DoResponse(const std::shared_ptr<PayCenterRequest>& request,
                  const engine::net::HttpResult& result);
  // A retry: the pause, then another attempt.
  engine::Routine DoRequest(std::shared_ptr<PayCenterRequest> request);

  static void ShowWaittingUI(const PayCenterRequest& request);
  static void HideWaittingUI(const PayCenterRequest& request);

  // The client this manager sends through (for tests and tools).
  engine::net::HttpClient* client() const { return client_.get(); }

 private:
  // Encodes and sends one attempt (outside the routine, so that no lambda sits in a coroutine).
  void SendAttempt(const std::shared_ptr<PayCenterRequest>& request);
  // Runs the callback when the request has one; a failure inside it is logged, not passed on.
  static void Deliver(const PayCenterRequest& request, const std::string& text);

  std::shared_ptr<engine::net::HttpClient> client_;
  bool registered_ = false;
};

}  // namespace deposit
