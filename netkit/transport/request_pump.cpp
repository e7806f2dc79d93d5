#include "netkit/transport/request_pump.h"

#include <chrono>
#include <exception>

#include "netkit/kit/waitting_ui.h"
#include "netkit/transport/pumped_request.h"
#include "netkit/util/debug_log.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/net/http_request_spec.h"

namespace netkit {

using engine::net::HttpRequestSpec;
using engine::net::HttpRequestState;
using engine::net::HttpResult;

RequestPump::RequestPump(std::set<std::string>& busyKeys) : busyKeys_(&busyKeys) {}
RequestPump::RequestPump(const RequestPump& other) : busyKeys_(other.busyKeys_) {}
RequestPump::~RequestPump() = default;

void RequestPump::Open(Face& face) {
  face_ = &face;
  client_ = std::make_unique<engine::net::HttpClient>();
}

void RequestPump::Pump() {
  if (client_) client_->Pump();
}

void RequestPump::Close() {
  client_.reset();
  busyKeys_->clear();
}

bool RequestPump::IsBusy(const PumpedRequest& request) {
  return !busyKeys_->insert(request.BusyKey()).second;
}

void RequestPump::Free(const PumpedRequest& request) { busyKeys_->erase(request.BusyKey()); }

bool RequestPump::Submit(std::shared_ptr<PumpedRequest> request, bool get) {
  if (IsBusy(*request)) return false;
  if (get) request->isGet = true;
  face_->Run(Attempt(std::move(request)));
  return true;
}

engine::Routine RequestPump::Attempt(std::shared_ptr<PumpedRequest> request) {
  if (request->AttemptDelay() > 0) co_await engine::WaitForSeconds{request->AttemptDelay()};
  Send(request);
}

void RequestPump::Send(const std::shared_ptr<PumpedRequest>& request) {
  request->repeat -= 1;
  HttpRequestSpec outgoing;
  const std::string url = face_->BaseUrl() + "/" + request->api;
  engine::Result<> made;
  if (request->isGet) {
    outgoing.method = engine::net::HttpMethod::GET;
    outgoing.url = url + "?" + request->GenGetParams();
  } else {
    outgoing.method = engine::net::HttpMethod::POST;
    outgoing.url = url;
    if (request->useRawData) {
      outgoing.contentType = "application/json";
      engine::Result<std::string> body = face_->RawBody(*request);
      if (!body) made = engine::Error{body.error()};
      outgoing.rawBody = std::move(body).value();
    } else {
      request->SetHttpFields(outgoing);
    }
  }
  outgoing.timeout = std::chrono::seconds(request->timeout);
  face_->Complete(outgoing);

  if (made) {
    client_->Send(std::move(outgoing),
                  [this, request](const HttpResult& result) { Finished(request, result); });
  } else {
    // Not sent: the attempt ends as a failed request, in a later frame like any other.
    HttpResult failed;
    failed.state = HttpRequestState::ERROR;
    failed.error = made.error();
    face_->Run(FinishLater(request, std::move(failed)));
  }
  ShowWaiting(*request);
}

engine::Routine RequestPump::FinishLater(std::shared_ptr<PumpedRequest> request,
                                         engine::net::HttpResult result) {
  co_await engine::NextFrame{};
  Finished(request, result);
}

void RequestPump::Finished(std::shared_ptr<PumpedRequest> request,
                           const engine::net::HttpResult& result) {
  HideWaiting(*request);
  const bool handled = face_->Answer(request, result);
  if (!handled && request->repeat > 0 && face_->MayRetry(*request)) {
    face_->Run(Retry(std::move(request)));
  } else {
    face_->Ended(*request);
  }
}

engine::Routine RequestPump::Retry(std::shared_ptr<PumpedRequest> request) {
  ShowWaiting(*request);
  busyKeys_->insert(request->BusyKey());
  if (request->repeatSpace > 0) co_await engine::WaitForSeconds{request->repeatSpace};
  face_->Run(Attempt(std::move(request)));
}

void RequestPump::ShowWaiting(const PumpedRequest& request) {
  WaittingUI::ShowForRequest(request.WaitCellName(), request.waitParent.get(),
                             request.waitParentEx.get(), request.waitDesc);
}

void RequestPump::HideWaiting(const PumpedRequest& request) {
  WaittingUI::HideForRequest(request.WaitCellName(), request.waitParentEx.get());
}

void RequestPump::Deliver(std::string_view client, const std::string& api,
                          const std::function<void()>& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    DebugLog::LogError(std::string(client) + ": the callback of api=" + api +
                       " failed: " + engine::Log::Escape(e.what()));
  } catch (...) {
    DebugLog::LogError(std::string(client) + ": the callback of api=" + api + " failed");
  }
}

}  // namespace netkit
