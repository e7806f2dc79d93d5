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
#include "platform/core/object.h"
#include "platform/core/result.h"
#include "platform/core/transform.h"

namespace engine::net {
struct HttpRequestSpec;
}

namespace deposit {

// A parameter value: text, a 32-bit integer or a double.
using PayParamValue = std::variant<std::string, std::int32_t, double>;

// One parameter. A pair without a key or without a value is reported by the encodings that have
// an error line for it and left out of every encoding, the signature included, so that what is
// signed is exactly what is sent.
struct PayParam {
  std::string key;
  std::optional<PayParamValue> value;
};

// One call to the payment-center server: an API path, ordered parameters, the callback that
// receives the reply text, and the transport settings. PayCenterHttpManager sends it.
//
// Every request carries a random "nonce" (made once, so retries send the same one), the
// configured "app_key" and the local "app_user_id". Every send sets "timestamp" afresh (the kit
// clock in whole seconds; an existing pair is replaced in place) and signs: the parameters are
// sorted by key (a stable byte-order sort, which for these lower-case ASCII keys is the order the
// server expects), each contributes Base64(key), Base64(text of the value) and "&", the app secret
// follows, and the signature is the lower-case hexadecimal MD5 of that text. The list stays
// sorted after the first signing, so the first send goes out in insertion order and a retry in
// sorted order.
//
// The signing text holds the app secret: it lives only inside the signing step, is overwritten
// there, and is never logged or kept; only the signature is logged.
//
// Requests are shared objects: make them with std::make_shared and call Post or Get on them.
class PayCenterRequest : public netkit::PumpedRequest,
                         public std::enable_shared_from_this<PayCenterRequest> {
 public:
  // The callback: receives the reply text (or the text the transport made for an HTTP error).
  using delegate_OnResult = netkit::CallbackDef::OnCallBack1String;

  // The name of a waiting-indicator cell: assigning a text stores "PayC_" followed by it.
  class WaitName {
   public:
    WaitName& operator=(std::string_view name);
    operator const std::string&() const { return stored_; }
    const std::string& str() const { return stored_; }
    bool empty() const { return stored_.empty(); }

   private:
    std::string stored_;
  };

  static constexpr const char* SignatureName = "signature";
  static constexpr const char* nonceChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr std::int32_t defTimeOut = 30;

  // Adds "nonce", "app_key" (the settings' key; a parameter without a value when none is set)
  // and "app_user_id", in that order.
  explicit PayCenterRequest(delegate_OnResult OnResult);
  virtual ~PayCenterRequest() = default;
  PayCenterRequest(const PayCenterRequest&) = delete;
  PayCenterRequest& operator=(const PayCenterRequest&) = delete;

  // The transport settings (api, isGet, useRawData, repeat, repeatSpace, timeout, uniqueKey and
  // the waiting indicator) are PumpedRequest's; a retry follows at once and a send waits
  // defTimeOut seconds at most unless the request class says otherwise. The order query names
  // its order number in uniqueKey, so that queries for two orders never drop each other.
  delegate_OnResult OnResult;
  std::string postContentType;
  float delayRe = 0;  // seconds of game time before every send, when above 0
  std::int32_t failType = 0;
  std::string failDesc = "Fail";
  netkit::CallbackDef::OnCallBackParams0 OnFailedOK;
  std::vector<PayParam> Params;
  std::string signature;  // of the last send
  bool needToken = true;
  bool isUnique = true;
  // Whether the transport may write the reply body into the log. The card launch clears it:
  // a server may echo the card data it was sent, so only the body's length is logged.
  bool logBodies = true;
  WaitName waitName;

  void AddParam(std::string key, std::string value);
  void AddParam(std::string key, const char* value);
  void AddParam(std::string key, std::int32_t value);
  void AddParam(std::string key, double value);
  // A value the caller may not have; a missing one is reported when the request is encoded.
  void AddParam(std::string key, std::optional<PayParamValue> value);

  // Hands the request to PayCenterHttpManager::Post / Get; true when it was taken (false when
  // it was dropped). A request not held by a std::shared_ptr cannot be sent: it is reported and
  // dropped.
  bool Post();
  bool Get();

  float AttemptDelay() const override { return delayRe; }
  const std::string& WaitCellName() const override { return waitName.str(); }

  // The encodings, run by the transport on each send; each sets the timestamp and signs.
  // Form fields in the current order of Params, then "signature".
  void SetHttpFields(engine::net::HttpRequestSpec& form) override;
  // "signature=…" then "&key=value" in sorted order, keys and values percent-encoded as RFC 3986
  // asks (every byte but A-Z a-z 0-9 "-" "." "_" "~" as %XX), so that the server decodes exactly
  // the text that was signed.
  std::string GenGetParams() override;
  // The JSON object of GenPostJsonData as UTF-8 text.
  std::string GenPostByteData() override;

  // The text of a value: a string unchanged, an integer in decimal, a double in its shortest
  // round-trip form with "." as separator and no trailing zeros, in exponent form only from
  // 1E+15 up and below 0.0001 (5.0 gives "5", 4.99 gives "4.99", 0.00001 gives "1E-05").
  static std::string ValueText(const PayParamValue& value);
  // Lower-case hexadecimal MD5 of the UTF-8 bytes; an error (also logged) without MD5.
  static engine::Result<std::string> GetMD5x2(std::string_view text);
  // 16 characters of nonceChars from the cryptographic random source.
  static std::string CreateNoncestr();

 protected:
  void AutoTimestampParam();
  void GenSignature();
  // The JSON body: the pairs in the current order of Params, then "signature" last.
  std::string GenPostJsonData();

 private:
  // False, with the encoding's error line when it has one, for a pair without key or value.
  bool Usable(const PayParam& p, const char* errorPrefix) const;
};

// The launch of a PayPal payment ("payments/paypal"): 5 attempts 1 s apart, 30 s each.
class LaunchPaypalRequest : public PayCenterRequest {
 public:
  explicit LaunchPaypalRequest(delegate_OnResult OnResult);
};

// The launch of a Cash App payment ("payments/citcon_cashapp").
class LaunchCashAppRequest : public PayCenterRequest {
 public:
  explicit LaunchCashAppRequest(delegate_OnResult OnResult);
};

// The launch of a card payment ("payments/credit_card"). Its reply bodies are never logged.
class LaunchCreditCardRequest : public PayCenterRequest {
 public:
  explicit LaunchCreditCardRequest(delegate_OnResult OnResult);
};

// The launch of an Apple Pay payment ("payments/apple_pay").
class LaunchApplePayRequest : public PayCenterRequest {
 public:
  explicit LaunchApplePayRequest(delegate_OnResult OnResult);
};

// The merchant of a group ("pay/merchant"): adds "group", then "version" (the build code).
class GetMerchantRequest : public PayCenterRequest {
 public:
  GetMerchantRequest(std::string group, delegate_OnResult OnResult);
};

// The state of an order ("client/orders/query", sent as a GET): adds "order_no"; 5 attempts 2 s
// apart, 60 s each. One query per order is in flight at a time; queries of two orders do not
// drop each other.
class QueryOrderRequest : public PayCenterRequest {
 public:
  QueryOrderRequest(std::string order_no, delegate_OnResult OnResult);
};

}  // namespace deposit
