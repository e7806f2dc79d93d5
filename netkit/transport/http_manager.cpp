#include "netkit/transport/http_manager.h"

#include <string_view>

#include "netkit/kit/function_define.h"
#include "netkit/transport/http_helper.h"
#include "netkit/transport/http_request.h"
#include "netkit/transport/http_resp_code.h"
#include "netkit/transport/response.h"
#include "netkit/transport/response_parser.h"
#include "netkit/util/aes_utils.h"
#include "netkit/util/debug_log.h"
#include "netkit/util/helper_funcs.h"
#include "netkit/util/json_helper.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/crypto/utf8.h"
#include "platform/net/http_client.h"

namespace netkit {

using engine::net::HttpRequestSpec;
using engine::net::HttpRequestState;
using engine::net::HttpResult;

const std::set<std::string> HttpManager::ignorePopupNoticeAPIs = {"rank/info", "history/match"};
const std::set<std::string> HttpManager::callbackPopupNoticeAPIs = {"game/start"};
// A reply for these paths is dropped whatever its outcome: DoResponse frees the path and reports
// the attempt as handled, so there is neither a callback nor a retry.
const std::set<std::string> HttpManager::noHandleResponseAPIs = {"client/report"};

namespace {

// The parentheses matter: braces would choose the character-list constructor and give the two
// characters "@-" instead of 64 dashes.
const std::string kRule(64, '-');

// Gives failures found on this side the same shape as a server reply, so that callbacks and the
// code switch in DoResponse treat both alike.
std::shared_ptr<Response> MakeReply(std::int32_t code, std::string error) {
  auto r = std::make_shared<Response>();
  r->code = code;
  r->error = std::move(error);
  return r;
}

// The reply text framed for the log; text from the network is escaped so that it cannot forge
// log lines.
std::string JsonBlock(std::string_view text) {
  return "json text start " + kRule + "\n" + engine::Log::Escape(text) + "\njson text end " + kRule;
}

}  // namespace

void HttpManager::Awake_() {
  PumpedClient::Awake_();
  headers = {{"UnityVer", kEngineVersion},
             {"AppVer", engine::Application::version()},
             {"AppPlatform", engine::Application::platform()}};
}

void HttpManager::Start() {
  if (!IsOpen()) return;
  FunctionDefine* fd = FunctionDefine::Instance();
  if (!fd || fd->payCenterUrl.empty())
    DebugLog::LogError("HttpManager: no server URL is configured; game-server requests will fail");
  GSAPIURL = (fd ? fd->payCenterUrl : std::string()) + "/api";
}

bool HttpManager::Post(std::shared_ptr<HttpRequest> request) {
  if (!request || !request->doWithNoToken) return false;
  HttpManager* m = Instance();
  return m && m->Post_(std::move(request));
}

bool HttpManager::Get(std::shared_ptr<HttpRequest> request) {
  if (!request || !request->doWithNoToken) return false;
  HttpManager* m = Instance();
  return m && m->Get_(std::move(request));
}

engine::Result<std::string> HttpManager::RawBody(PumpedRequest& request) {
  // This pump is handed HttpRequests only.
  return CheckUseEncryptData(static_cast<HttpRequest&>(request));
}

bool HttpManager::MayRetry(const PumpedRequest& request) const {
  return static_cast<const HttpRequest&>(request).doWithNoToken;
}

void HttpManager::Ended(PumpedRequest& request) {
  static_cast<HttpRequest&>(request).WipeSecrets();
}

void HttpManager::Callback(const HttpRequest& request, const std::shared_ptr<Response>& reply) {
  if (request.OnResult)
    RequestPump::Deliver("HttpManager", request.api, [&] { request.OnResult(reply); });
}

bool HttpManager::DoResponse(const std::shared_ptr<HttpRequest>& request,
                             const engine::net::HttpResult& result) {
  const std::string& api = request->api;
  const bool holdCallback = request->CallOnceWhenError && request->repeat > 0;
  uniqueAPIs.erase(request->BusyKey());
  if (noHandleResponseAPIs.count(api)) return true;

  if (result.state != HttpRequestState::FINISHED) {
    const std::string why = HTTPHelper::ToRequestErrorString(result);
    DebugLog::TaggedWarning(DebugLog::HttpWarning, "HttpRequest failed: api=【" + api +
                                                       "】, error=" + engine::Log::Escape(why));
    if (holdCallback) return false;
    const int state = static_cast<int>(result.state);
    Callback(
        *request,
        MakeReply(result.state == HttpRequestState::INITIAL ? HttpRespCode::Initial : -state, why));
    return false;
  }

  std::shared_ptr<Response> reply;
  std::string text;
  if (!result.success) {
    reply = MakeReply(HttpRespCode::HttpClientError,
                      "[" + api + "]: error=" + HTTPHelper::ToHTTPResponseErrorString(result));
  } else {
    // The body as UTF-8 text, ill-formed bytes replaced, as the mapper expects text.
    text = engine::crypto::SanitizeUtf8(result.body);
    if (request->zip && text.find('{') == std::string::npos)
      text = HelperFuncs::ZipDecompress(text);
    if (request->needLog >= 1)
      DebugLog::Tagged(DebugLog::HttpResponse, "【Response " + api + "】", " \n" + JsonBlock(text));
    if (text.empty()) {
      reply = MakeReply(HttpRespCode::UnZipFail, "[" + api + "]: error=解压 http text 失败");
    } else {
      reply = ResponseParser::ToObjectEx(api, text);
      if (!reply) reply = MakeReply(HttpRespCode::SerializeFailEx, "[" + api + "]");
    }
  }

  const std::int32_t code = reply->code;
  const std::string codeApiJson =
      "code=" + std::to_string(code) + " api=" + api + " json=" + engine::Log::Escape(text);
  switch (code) {
    case HttpRespCode::Succ:
    case HttpRespCode::ReLogin:
    case HttpRespCode::Black:
    case HttpRespCode::Frozen:
    case HttpRespCode::CommonErrorCode:
      Callback(*request, reply);
      return true;
    case HttpRespCode::ServerError:
      DebugLog::LogWarning("服务器错误：" + codeApiJson);
      Callback(*request, reply);
      return true;
    case HttpRespCode::SignError:
      DebugLog::LogError("签名错误：" + codeApiJson);
      Callback(*request, reply);
      return true;
    case HttpRespCode::WithdrawCannotBeCancelled:
    case HttpRespCode::ServerStopped:
    case HttpRespCode::LimitLogin:
    case HttpRespCode::NoAccount:
      return true;
    case HttpRespCode::WillStopServer:
      if (callbackPopupNoticeAPIs.count(api)) Callback(*request, reply);
      return true;
    case HttpRespCode::SerializeFail:
    case HttpRespCode::UnZipFail:
    case HttpRespCode::HttpClientError:
      DebugLog::LogWarning(engine::Log::Escape(reply->error));
      if (!holdCallback) Callback(*request, reply);
      return false;
    case HttpRespCode::SerializeFailEx:
      if (!holdCallback) Callback(*request, reply);
      return false;
    default:
      DebugLog::Tagged(DebugLog::HttpError,
                       "HttpRequest succeeded, but the server answered another code: api=" + api +
                           " code=" + std::to_string(code) +
                           " message=" + engine::Log::Escape(reply->message) +
                           " error=" + engine::Log::Escape(reply->error),
                       "\n" + JsonBlock(text));
      Callback(*request, reply);
      return true;
  }
}

void HttpManager::SetDefHeaders(engine::net::HttpRequestSpec& outgoing) {
  for (const auto& [name, value] : headers) outgoing.headers.push_back({name, value});
}

engine::Result<std::string> HttpManager::CheckUseEncryptData(HttpRequest& request) {
  std::string bytes = request.GenPostByteData();
  FunctionDefine* fd = FunctionDefine::Instance();
  if (!fd || !fd->isOpenMessageEncrypt || !request.isEncrypt) return bytes;

  // Without the envelope the body would go out in the clear; such a request is not sent.
  const engine::Result<std::string> cipher = AESUtils::AESEncrypt(fd->messageEncryptKey, bytes);
  const std::string packed = cipher ? HelperFuncs::ZipCompress(*cipher) : std::string();
  if (packed.empty()) {
    DebugLog::LogError("HttpRequest api=" + request.api +
                       ": the encrypted envelope could not be made (check messageEncryptKey)");
    return engine::Error{"the encrypted envelope could not be made; the request was not sent"};
  }
  Json envelope = Json::object();
  envelope["encrypted"] = packed;
  envelope["timestamp"] = request.GetParamTimeStamp();
  envelope["signature"] = request.GenEncryptSignature(envelope);
  return JsonHelper::Dump(envelope);
}

void HttpManager::SendClientLogError_(const std::string& info, bool /*ta*/) {
  DebugLog::LogWarning(info);
}

}  // namespace netkit
