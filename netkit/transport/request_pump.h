#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/core/routine.h"
#include "platform/net/http_result.h"

namespace engine::net {
class HttpClient;
struct HttpRequestSpec;
}  // namespace engine::net

namespace netkit {

class PumpedRequest;

// The transport core of both server clients (HttpManager, deposit's PayCenterHttpManager): one
// HTTP client that its owner pumps once per frame, one request per busy key, the pause before
// every attempt, the attempts and the pauses between them, the waiting indicator while an
// attempt runs or waits, and the hand-off of each completion to the client's reply rules. What
// differs between the clients (base URL, headers, body, reply rules) is their Face.
// Everything runs on the main thread; nothing throws to callers.
class RequestPump {
 public:
  // The client around the pump.
  class Face {
   public:
    // Starts a routine of the pump on the client's component, which it ends with.
    virtual engine::Coroutine Run(engine::Routine routine) = 0;
    // The URL that request paths are relative to.
    virtual const std::string& BaseUrl() const = 0;
    // The body of a raw POST. An error ends the attempt unsent, as a failed one.
    virtual engine::Result<std::string> RawBody(PumpedRequest& request) = 0;
    // Adds what every attempt carries besides the request's own encoding (headers).
    virtual void Complete(engine::net::HttpRequestSpec& /*outgoing*/) {}
    // The reply rules: true when the attempt is handled, false when it failed.
    virtual bool Answer(const std::shared_ptr<PumpedRequest>& request,
                        const engine::net::HttpResult& result) = 0;
    // Whether a failed attempt is tried again while attempts are left.
    virtual bool MayRetry(const PumpedRequest& /*request*/) const { return true; }
    // The request has ended: handled, or failed for the last time.
    virtual void Ended(PumpedRequest& /*request*/) {}

   protected:
    ~Face() = default;
  };

  // `busyKeys` is the client's set of busy keys: the requests in flight or waiting to retry.
  explicit RequestPump(std::set<std::string>& busyKeys);
  // A copy is closed: no client and no face until Open.
  RequestPump(const RequestPump& other);
  RequestPump& operator=(const RequestPump&) = delete;
  ~RequestPump();

  // Makes the client; `face` outlives the pump's routines and completions.
  void Open(Face& face);
  bool IsOpen() const { return client_ != nullptr; }
  // Delivers the completions that are ready; the owner calls it once per frame.
  void Pump();
  // Requests still in flight die with the client and never finish; every key is freed, so that
  // a later client can send them again.
  void Close();
  engine::net::HttpClient* client() const { return client_.get(); }

  // True when the request's busy key is taken; otherwise takes it.
  bool IsBusy(const PumpedRequest& request);
  // Frees the request's busy key.
  void Free(const PumpedRequest& request);
  // Takes the request unless its key is busy (then it is dropped without a trace): marks a GET,
  // then starts its first attempt. True when it was taken.
  bool Submit(std::shared_ptr<PumpedRequest> request, bool get);

  // One attempt: the pause, the encoding and the send, with the waiting indicator shown.
  engine::Routine Attempt(std::shared_ptr<PumpedRequest> request);
  // The completion of every attempt: the indicator hidden, the reply rules, then a retry or
  // the end of the request.
  void Finished(std::shared_ptr<PumpedRequest> request, const engine::net::HttpResult& result);
  // A retry: the indicator shown, the key taken again, the pause, then another attempt.
  engine::Routine Retry(std::shared_ptr<PumpedRequest> request);

  // The waiting indicator of the request: the cell named after waitParentEx's object under it
  // when there is one, otherwise the cell WaitCellName under waitParent (none when it is empty).
  static void ShowWaiting(const PumpedRequest& request);
  static void HideWaiting(const PumpedRequest& request);
  // Runs a caller's callback. Callbacks are the callers' code: an exception inside one is logged
  // as "{client}: the callback of api={api} failed[: {what}]" and goes no further.
  static void Deliver(std::string_view client, const std::string& api,
                      const std::function<void()>& callback);

 private:
  // Encodes and sends one attempt (outside the routine, so that no lambda sits in a coroutine).
  void Send(const std::shared_ptr<PumpedRequest>& request);
  // Delivers an attempt that could not be sent as a failure, in the next frame.
  engine::Routine FinishLater(std::shared_ptr<PumpedRequest> request,
                              engine::net::HttpResult result);

  std::set<std::string>* busyKeys_;
  Face* face_ = nullptr;
  std::unique_ptr<engine::net::HttpClient> client_;
};

}  // namespace netkit
