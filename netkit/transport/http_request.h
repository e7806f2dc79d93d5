#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "netkit/transport/pumped_request.h"
#include "netkit/util/callback_def.h"
#include "netkit/util/json_helper.h"
#include "platform/core/object.h"
#include "platform/core/result.h"
#include "platform/core/transform.h"

namespace engine::net {
struct HttpRequestSpec;
}

namespace netkit {

// A parameter value: text, or a 32-bit integer (sent in decimal).
using ParamValue = std::variant<std::string, std::int32_t>;

// One parameter. A pair without a value is reported and left out of every encoding, the signing
// text included, so that what is signed is exactly what is sent.
struct HttpParam {
  std::string key;
  std::optional<ParamValue> value;
};

// One call to the game server: an API path, ordered parameters, the result callback and the
// transport settings. HttpManager sends it; the request classes of the API records derive from
// it through ApiRequest.
//
// Every encoding adds "timestamp" when the list has none and signs the list: the parameters are
// sorted by key (a stable byte-order sort, so equal keys keep their insertion order and no locale
// can change a signature), joined as key=value pairs with "&", followed by the auth key; the
// signature is the lower-case hexadecimal SHA-1 of that text. The list stays sorted after the
// first signing, so a retry sends the same pairs in sorted order with the same timestamp and
// signature.
//
// The signing texts hold the auth key: they are never logged, and WipeSecrets (run by the
// transport when the request ends, and by the destructor) overwrites them.
//
// Requests are shared objects: make them with std::make_shared and call Post on them.
class HttpRequest : public PumpedRequest, public std::enable_shared_from_this<HttpRequest> {
 public:
  using delegate_OnResult = CallbackDef::OnCallBackParamResp;

  static constexpr const char* SignatureName = "signature";
  static constexpr std::int32_t defTimeOut = 15;
  static constexpr std::int32_t userLoginTimeOut = 30;

  explicit HttpRequest(delegate_OnResult OnResult);
  virtual ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // The transport settings (api, isGet, useRawData, repeat, repeatSpace, timeout, uniqueKey and
  // the waiting indicator) are PumpedRequest's; a retry waits 1 s and an attempt 15 s at most
  // unless the request class says otherwise.
  delegate_OnResult OnResult;
  std::string postContentType;
  float delayReq = 0;  // seconds of game time before every attempt, when above 0
  bool CallOnceWhenError = false;
  std::int32_t failType = 0;
  std::string failDesc = "fail";
  CallbackDef::OnCallBackParams0 OnFailedOK;
  std::int32_t needLog = 2;  // at 1 or more the signing step and the reply are logged
  std::vector<HttpParam> Params;
  std::optional<std::string> fileData;  // sent as the form field "file"
  std::string signature;                // signing text of the last signing (holds the auth key)
  std::string signatured;               // its digest, sent as "signature"
  std::string encryptSignature;
  std::string encryptSignatured;
  bool needToken = true;
  bool isUnique = true;
  bool doWithNoToken = true;
  std::string waitName;
  bool updateTimestamp = false;
  bool zip = false;        // the reply may come packed
  bool isEncrypt = false;  // wrap the JSON body in the encrypted envelope (when the setting is on)
  std::int64_t UserId = 0;

  static inline std::string timezone;
  static inline std::string crackCommon;

  void AddParam(std::string key, std::string value);
  void AddParam(std::string key, const char* value);
  void AddParam(std::string key, std::int32_t value);
  // A value the caller may not have; a missing one is reported when the request is encoded.
  void AddParam(std::string key, std::optional<std::string> value);
  void AddFile(std::string data);
  void UseEncrypt();
  void UseGZipCompress();
  void SetNotUpdateTimestamp(std::int32_t timestamp);
  void AddLoginParams(const std::string& distinct_id);

  // Always empty: requests carry no authorization prefix.
  std::string Authorization() const { return {}; }
  // The whole hours of the local time zone's offset from UTC ("8", "-5"), cached for the run.
  static const std::string& Timezone();
  static const std::string& crackTimezone() { return Timezone(); }
  // The local time zone's name, or the part inside its first "(...)"; shares the cache.
  static const std::string& TimezoneOld();
  // The name of the system language ("English"), from the locale environment.
  static std::string SystemLanguage();

  // Hands the request to the transport (HttpManager::Post / Get); true when it was taken. A
  // request not held by a std::shared_ptr cannot be sent: it is reported and dropped.
  bool Post();
  bool Get();

  float AttemptDelay() const override { return delayReq; }
  const std::string& WaitCellName() const override { return waitName; }

  // The encodings, run by the transport on each attempt.
  void SetHttpFields(engine::net::HttpRequestSpec& form) override;
  std::string GenGetParams() override;
  std::string GenPostByteData() override;
  std::int32_t GetParamTimeStamp() const;
  std::string GenEncryptSignature(const Json& object);

  // Overwrites and empties the two signing texts.
  void WipeSecrets();

  // The text form of a value: a string unchanged, an integer in decimal.
  static std::string ValueText(const ParamValue& value);

 protected:
  void AutoTimestampParam();
  void GenSignature();
  // Upper-case hexadecimal SHA-1 of the UTF-8 bytes; an error (also logged) without SHA-1.
  static engine::Result<std::string> Hash(std::string_view s);
  Json GenPostJsonData();

 private:
  // False, with the error line of the encoding, for a pair without key or value.
  bool Usable(const HttpParam& p, const char* encoding) const;
};

}  // namespace netkit
