#include "deposit/pay_center_http_manager.h"

#include <chrono>
#include <exception>

#include "deposit/pay_center_request.h"
#include "netkit/kit/function_define.h"
#include "netkit/kit/waitting_ui.h"
#include "netkit/transport/http_helper.h"
#include "netkit/util/json_helper.h"
#include "platform/core/log.h"
#include "platform/crypto/utf8.h"
#include "platform/net/http_client.h"
#include "platform/net/http_request_spec.h"

namespace deposit {

using engine::net::HttpRequestSpec;
using engine::net::HttpRequestState;
using engine::net::HttpResult;

namespace {

constexpr const char* kWarning = "<color=yellow>";
constexpr const char* kEnd = "</color>";

// The reply text that stands for an HTTP error status: it reads as failed ("status" 0) and carries
// the client's error text.
std::string HttpErrorReply(const std::string& errorText) {
  netkit::Json error = netkit::Json::object();
  error["error_code"] = 0;
  error["error_msg"] = errorText;
  netkit::Json reply = netkit::Json::object();
  reply["info"] = "";
  reply["status"] = 0;
  reply["error"] = std::move(error);
  return netkit::JsonHelper::Dump(reply);
}

// What stands for a body that may not be logged.
std::string BodyLength(const std::string& body) {
  return "(a body of " + std::to_string(body.size()) + " bytes)";
}

// The error text of an HTTP error status with the body's length in place of the body.
std::string WithoutBody(const HttpResult& result) {
  HttpResult told = result;
  told.body = BodyLength(result.body);
  return netkit::HTTPHelper::ToHTTPResponseErrorString(told);
}

}  // namespace

void PayCenterHttpManager::Awake_() {
  registered_ = true;
  client_ = std::make_shared<engine::net::HttpClient>();
}

void PayCenterHttpManager::Start() {
  if (!registered_) return;
  const netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
  if (!fd || fd->payCenterUrl.empty())
    engine::Log::Error(
        "PayCenterHttpManager: no payment-center URL is configured; payment-center requests will "
        "fail");
  APIURL = (fd ? fd->payCenterUrl : std::string()) + "/api/v1";
}

void PayCenterHttpManager::Update() {
  if (client_) client_->Pump();
}

void PayCenterHttpManager::OnDestroy() {
  if (!registered_) return;
  // Requests still in flight die with the client and never finish; their paths are freed so
  // that a later manager can send them again.
  client_.reset();
  uniqueAPIs.clear();
}

bool PayCenterHttpManager::Post(std::shared_ptr<PayCenterRequest> request) {
  if (!request) return false;
  PayCenterHttpManager* m = Instance();
  return m && m->Post_(std::move(request));
}

bool PayCenterHttpManager::Get(std::shared_ptr<PayCenterRequest> request) {
  if (!request) return false;
  PayCenterHttpManager* m = Instance();
  return m && m->Get_(std::move(request));
}

bool PayCenterHttpManager::Post_(std::shared_ptr<PayCenterRequest> request) {
  if (IsUniqued(*request)) return false;
  StartCoroutine(Request(std::move(request)));
  return true;
}

bool PayCenterHttpManager::Get_(std::shared_ptr<PayCenterRequest> request) {
  if (IsUniqued(*request)) return false;
  request->isGet = true;
  StartCoroutine(Request(std::move(request)));
  return true;
}

bool PayCenterHttpManager::IsUniqued(const PayCenterRequest& request) {
  return !uniqueAPIs.insert(request.BusyKey()).second;
}

engine::Routine PayCenterHttpManager::Request(std::shared_ptr<PayCenterRequest> request) {
  if (request->delayRe > 0) co_await engine::WaitForSeconds{request->delayRe};
  SendAttempt(request);
}

void PayCenterHttpManager::SendAttempt(const std::shared_ptr<PayCenterRequest>& request) {
  request->repeat -= 1;
  HttpRequestSpec outgoing;
  const std::string url = APIURL + "/" + request->api;
  if (request->isGet) {
    outgoing.method = engine::net::HttpMethod::GET;
    outgoing.url = url + "?" + request->GenGetParams();
  } else {
    outgoing.method = engine::net::HttpMethod::POST;
    outgoing.url = url;
    if (request->useRawData) {
      outgoing.contentType = "application/json";
      outgoing.rawBody = request->GenPostByteData();
    } else {
      request->SetHttpFields(outgoing);
    }
  }
  outgoing.timeout = std::chrono::seconds(request->timeout);
  client_->Send(std::move(outgoing),
                [this, request](const HttpResult& result) { OnRequestFinished(request, result); });
  ShowWaittingUI(*request);
}

void PayCenterHttpManager::OnRequestFinished(std::shared_ptr<PayCenterRequest> request,
                                             const engine::net::HttpResult& result) {
  HideWaittingUI(*request);
  if (DoResponse(request, result)) return;
  if (request->repeat >= 1) StartCoroutine(DoRequest(std::move(request)));
}

engine::Routine PayCenterHttpManager::DoRequest(std::shared_ptr<PayCenterRequest> request) {
  ShowWaittingUI(*request);
  uniqueAPIs.insert(request->BusyKey());
  if (request->repeatSpace > 0) co_await engine::WaitForSeconds{request->repeatSpace};
  StartCoroutine(Request(std::move(request)));
}

void PayCenterHttpManager::Deliver(const PayCenterRequest& request, const std::string& text) {
  if (!request.OnResult) return;
  // The callbacks are the callers' code; a failure in one must not escape into the frame loop.
  try {
    request.OnResult(text);
  } catch (const std::exception& e) {
    engine::Log::Error("PayCenterHttpManager: the callback of api=" + request.api +
                       " failed: " + engine::Log::Escape(e.what()));
  } catch (...) {
    engine::Log::Error("PayCenterHttpManager: the callback of api=" + request.api + " failed");
  }
}

bool PayCenterHttpManager::DoResponse(const std::shared_ptr<PayCenterRequest>& request,
                                      const engine::net::HttpResult& result) {
  const std::string& api = request->api;
  uniqueAPIs.erase(request->BusyKey());

  if (result.state != HttpRequestState::FINISHED) {
    engine::Log::Warning(
        std::string(kWarning) + "PayCenter HttpRequest failed: api=【" + api + "】, error=" +
        engine::Log::Escape(netkit::HTTPHelper::ToRequestErrorString(result)) + kEnd);
    return false;
  }

  if (result.success) {
    // The body as UTF-8 text, ill-formed bytes replaced, as the JSON reader expects text. Text
    // from the network is escaped in the log so that it cannot forge log lines.
    const std::string text = engine::crypto::SanitizeUtf8(result.body);
    engine::Log::Info("<color=purple>【PayCenter Response " + api + "】 </color>" +
                      (request->logBodies ? engine::Log::Escape(text) : BodyLength(result.body)));
    Deliver(*request, text);
    return true;
  }

  const std::string why = request->logBodies ? netkit::HTTPHelper::ToHTTPResponseErrorString(result)
                                             : WithoutBody(result);
  Deliver(*request, HttpErrorReply(why));
  engine::Log::Warning(std::string(kWarning) + "PayCenter HttpRequest server error: api=【" + api +
                       "】, error=" + engine::Log::Escape(why) + kEnd);
  return true;
}

void PayCenterHttpManager::ShowWaittingUI(const PayCenterRequest& request) {
  netkit::WaittingUI::ShowForRequest(request.waitName, request.waitParent.get(),
                                     request.waitParentEx.get(), request.waitDesc);
}

void PayCenterHttpManager::HideWaittingUI(const PayCenterRequest& request) {
  netkit::WaittingUI::HideForRequest(request.waitName, request.waitParentEx.get());
}

}  // namespace deposit
