#include "deposit/pay_center_http_manager.h"

#include "netkit/kit/function_define.h"
#include "netkit/transport/http_helper.h"
#include "netkit/util/debug_log.h"
#include "netkit/util/json_helper.h"
#include "platform/core/log.h"
#include "platform/crypto/utf8.h"
#include "platform/net/http_client.h"

namespace deposit {

using engine::net::HttpRequestState;
using engine::net::HttpResult;
using netkit::DebugLog;

namespace {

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

void PayCenterHttpManager::Start() {
  if (!IsOpen()) return;
  const netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
  if (!fd || fd->payCenterUrl.empty())
    engine::Log::Error(
        "PayCenterHttpManager: no payment-center URL is configured; payment-center requests will "
        "fail");
  APIURL = (fd ? fd->payCenterUrl : std::string()) + "/api/v1";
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

void PayCenterHttpManager::Deliver(const PayCenterRequest& request, const std::string& text) {
  if (request.OnResult)
    netkit::RequestPump::Deliver("PayCenterHttpManager", request.api,
                                 [&] { request.OnResult(text); });
}

bool PayCenterHttpManager::DoResponse(const std::shared_ptr<PayCenterRequest>& request,
                                      const engine::net::HttpResult& result) {
  const std::string& api = request->api;
  uniqueAPIs.erase(request->BusyKey());

  if (result.state != HttpRequestState::FINISHED) {
    DebugLog::TaggedWarning(
        DebugLog::DepositWarning,
        "PayCenter HttpRequest failed: api=【" + api +
            "】, error=" + engine::Log::Escape(netkit::HTTPHelper::ToRequestErrorString(result)));
    return false;
  }

  if (result.success) {
    // The body as UTF-8 text, ill-formed bytes replaced, as the JSON reader expects text. Text
    // from the network is escaped in the log so that it cannot forge log lines.
    const std::string text = engine::crypto::SanitizeUtf8(result.body);
    DebugLog::Tagged(DebugLog::Deposit, "【PayCenter Response " + api + "】 ",
                     request->logBodies ? engine::Log::Escape(text) : BodyLength(result.body));
    Deliver(*request, text);
    return true;
  }

  const std::string why = request->logBodies ? netkit::HTTPHelper::ToHTTPResponseErrorString(result)
                                             : WithoutBody(result);
  Deliver(*request, HttpErrorReply(why));
  DebugLog::TaggedWarning(
      DebugLog::DepositWarning,
      "PayCenter HttpRequest server error: api=【" + api + "】, error=" + engine::Log::Escape(why));
  return true;
}

}  // namespace deposit
