#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "netkit/kit/scene_singleton.h"
#include "netkit/transport/pumped_request.h"
#include "netkit/transport/request_pump.h"
#include "netkit/util/debug_log.h"
#include "platform/net/http_client.h"

namespace netkit {

// The scene component of a server client over the transport core: the surface both clients
// share (the busy keys, the send, the attempt and retry routines, the waiting indicator, the
// pumping and the teardown), written once. `Client` derives from it and adds its base URL, its
// statics Post and Get, its reply rules as `bool DoResponse(const std::shared_ptr<RequestType>&,
// const engine::net::HttpResult&)` and whatever else of the Face it changes; `RequestType` is its
// request class, a PumpedRequest.
template <class Client, class RequestType>
class PumpedClient : public SceneSingleton<Client>, private RequestPump::Face {
 public:
  // The busy keys of the requests in flight or waiting for a retry.
  static inline std::set<std::string> uniqueAPIs;

  void Awake_() override { pump_.Open(*this); }
  void Update() override { pump_.Pump(); }
  // Frames while a request is on its way or its answer is still to be delivered.
  engine::FrameNeed NextFrameNeed() const override {
    const engine::net::HttpClient* c = pump_.client();
    return c && c->PendingCount() > 0 ? engine::FrameNeed::Now() : engine::FrameNeed::Never();
  }
  void OnDestroy() override {
    if (pump_.IsOpen()) pump_.Close();
  }

  // Takes the request unless its busy key is taken (then it is dropped without a trace); Get_
  // sends it as a GET. True when it was taken.
  bool Post_(std::shared_ptr<RequestType> request) {
    return pump_.Submit(std::move(request), false);
  }
  bool Get_(std::shared_ptr<RequestType> request) { return pump_.Submit(std::move(request), true); }
  // True when the request's busy key is taken; otherwise takes it.
  static bool IsUniqued(const RequestType& request) {
    return !uniqueAPIs.insert(request.BusyKey()).second;
  }

  // One attempt: the pause, the encoding and the send.
  engine::Routine Request(std::shared_ptr<RequestType> request) {
    return pump_.Attempt(std::move(request));
  }
  // The completion of every attempt.
  void OnRequestFinished(std::shared_ptr<RequestType> request,
                         const engine::net::HttpResult& result) {
    pump_.Finished(std::move(request), result);
  }
  // A retry: the pause, then another attempt.
  engine::Routine DoRequest(std::shared_ptr<RequestType> request) {
    return pump_.Retry(std::move(request));
  }

  // Hands `request` to Client::Post, or Client::Get when `get` is set. A request not held by a
  // std::shared_ptr cannot be sent: "{kind} api=... is not held by a shared pointer; not sent"
  // is logged and it is dropped.
  static bool Send(RequestType& request, const char* kind, bool get) {
    std::shared_ptr<RequestType> self = request.weak_from_this().lock();
    if (!self) {
      DebugLog::LogError(std::string(kind) + " api=" + request.api +
                         " is not held by a shared pointer; not sent");
      return false;
    }
    return get ? Client::Get(std::move(self)) : Client::Post(std::move(self));
  }

  static void ShowWaittingUI(const RequestType& request) { RequestPump::ShowWaiting(request); }
  static void HideWaittingUI(const RequestType& request) { RequestPump::HideWaiting(request); }

  // The HTTP client the requests go through (for tests and tools).
  engine::net::HttpClient* client() const { return pump_.client(); }

 protected:
  bool IsOpen() const { return pump_.IsOpen(); }

  // The pump's routines belong to this component and end with it.
  engine::Coroutine Run(engine::Routine routine) override {
    return this->StartCoroutine(std::move(routine));
  }
  engine::Result<std::string> RawBody(PumpedRequest& request) override {
    return request.GenPostByteData();
  }
  bool Answer(const std::shared_ptr<PumpedRequest>& request,
              const engine::net::HttpResult& result) override {
    // This pump is handed RequestTypes only.
    return static_cast<Client*>(this)->DoResponse(std::static_pointer_cast<RequestType>(request),
                                                  result);
  }

 private:
  RequestPump pump_{uniqueAPIs};
};

}  // namespace netkit
