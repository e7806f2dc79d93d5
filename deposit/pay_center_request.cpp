#include "deposit/pay_center_request.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "deposit/pay_center_http_manager.h"
#include "netkit/kit/function_define.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/util/helper_funcs.h"
#include "netkit/util/json_helper.h"
#include "platform/core/log.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/digest.h"
#include "platform/net/form_encoder.h"
#include "platform/net/http_request_spec.h"

namespace deposit {

namespace {

constexpr const char* kTimestamp = "timestamp";
constexpr const char* kFormError = "HttpRequest WWWForm 错误";
constexpr const char* kJsonError = "PayCenterRequest GenPostData 错误";

const netkit::FunctionDefine* Settings() { return netkit::FunctionDefine::Instance(); }

// Overwrites the bytes in place before the text is emptied, so that the secret does not linger
// in memory the string still owns.
void Overwrite(std::string& s) {
  volatile char* p = s.data();
  for (std::size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

// Each started group of three bytes takes four characters, padding included: 5 bytes give (5 + 2)
// / 3 * 4 = 8 in integer division, and 0 bytes give 0.
std::size_t Base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

// The general form of a double: the shortest digits that read back as the same value, in fixed
// notation for decimal exponents from -4 to 14, otherwise as d.dddE+XX (1E+15, 1E-05).
std::string DoubleText(double v) {
  // NaN and the infinities have to leave first: their printed form has no exponent part, which the
  // split below depends on.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));  // "-4.99e+00"
  std::string out;
  if (s.front() == '-') {
    out = "-";
    s.remove_prefix(1);
  }
  // Splits the scientific form into bare digits and an exponent: 4.99 prints as "4.99e+00" and
  // gives the digits "499" and the exponent 0.
  const std::size_t e = s.find('e');
  std::string digits;
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  const int exp = std::atoi(std::string(s.substr(e + 1)).c_str());
  if (exp >= 15 || exp < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int a = std::abs(exp);
    out += exp < 0 ? "E-" : "E+";
    // The exponent has at least two digits: 5 becomes "05", while 100 stays "100".
    out += (a < 10 ? "0" : "") + std::to_string(a);
  } else if (exp >= 0) {
    // The number of digits before the point. For 1500 the digits are "15" and the exponent is 3,
    // so four places are needed and two zeros are appended; for 4.99 one place is needed, and
    // "499" splits into "4.99".
    const std::size_t whole = static_cast<std::size_t>(exp) + 1;
    if (digits.size() <= whole)
      out += digits + std::string(whole - digits.size(), '0');
    else
      out += digits.substr(0, whole) + "." + digits.substr(whole);
  } else {
    // For 0.05 the exponent is -2, so one zero goes between the point and the digit 5.
    out += "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
  }
  return out;
}

// Numbers stay JSON numbers in the body, although the signature covers their text: a double 5.0 is
// signed as "5".
netkit::Json JsonValue(const PayParamValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  return std::get<double>(value);
}

}  // namespace

// Assigning an empty text still stores the prefix, so empty() is true only for a name that was
// never assigned.
PayCenterRequest::WaitName& PayCenterRequest::WaitName::operator=(std::string_view name) {
  stored_ = "PayC_";
  stored_ += name;
  return *this;
}

PayCenterRequest::PayCenterRequest(delegate_OnResult onResult)
    : PumpedRequest(0, defTimeOut), OnResult(std::move(onResult)) {
  AddParam("nonce", CreateNoncestr());
  const netkit::FunctionDefine* fd = Settings();
  if (fd && !fd->payCenterAppKey.empty())
    AddParam("app_key", fd->payCenterAppKey);
  else
    AddParam("app_key", std::optional<PayParamValue>());
  AddParam("app_user_id", std::int32_t{netkit::HelperFuncs::GetUserId()});
}

void PayCenterRequest::AddParam(std::string key, std::string value) {
  Params.push_back({std::move(key), PayParamValue(std::move(value))});
}
void PayCenterRequest::AddParam(std::string key, const char* value) {
  // A std::string cannot be built from a null pointer, so null becomes a pair without a value,
  // which the form and JSON encodings report.
  if (value)
    AddParam(std::move(key), std::string(value));
  else
    AddParam(std::move(key), std::optional<PayParamValue>());
}
void PayCenterRequest::AddParam(std::string key, std::int32_t value) {
  Params.push_back({std::move(key), PayParamValue(value)});
}
void PayCenterRequest::AddParam(std::string key, double value) {
  Params.push_back({std::move(key), PayParamValue(value)});
}
void PayCenterRequest::AddParam(std::string key, std::optional<PayParamValue> value) {
  Params.push_back({std::move(key), std::move(value)});
}

std::string PayCenterRequest::ValueText(const PayParamValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  return DoubleText(std::get<double>(value));
}

std::string PayCenterRequest::CreateNoncestr() {
  constexpr int kLength = 16;
  const std::string_view chars(nonceChars);
  std::string nonce;
  nonce.reserve(kLength);
  // Relies on SecureRange leaving out its upper bound: the 36 characters have the indexes 0 to 35.
  for (int i = 0; i < kLength; ++i)
    nonce += chars[static_cast<std::size_t>(
        netkit::HelperFuncs::SecureRange(0, static_cast<int>(chars.size())))];
  return nonce;
}

engine::Result<std::string> PayCenterRequest::GetMD5x2(std::string_view text) {
  engine::Result<std::string> hex = engine::crypto::Md5Hex(text);
  if (!hex) engine::Log::Error("PayCenterRequest MD5 fail " + hex.error());
  return hex;
}

bool PayCenterRequest::Post() {
  return PayCenterHttpManager::Send(*this, "PayCenterRequest", false);
}

bool PayCenterRequest::Get() { return PayCenterHttpManager::Send(*this, "PayCenterRequest", true); }

bool PayCenterRequest::Usable(const PayParam& p, const char* errorPrefix) const {
  // The key is tested first, so a pair lacking both is reported as missing its key. A null prefix
  // makes the test silent, which the signature needs because it meets the same pairs again after
  // the form or JSON encoding has reported them.
  const char* missing = p.key.empty() ? "Key" : !p.value ? "Value" : nullptr;
  if (!missing) return true;
  if (errorPrefix)
    engine::Log::Error(std::string(errorPrefix) + " api=" + api + " error:" + missing + "=null");
  return false;
}

// Has to run before the pairs are copied out and signed, so that the timestamp sent is the one
// signed. Replacing the value in place keeps a retry from adding a second timestamp.
void PayCenterRequest::AutoTimestampParam() {
  const std::int32_t now = netkit::ServerTimeTool::ServerTimeSpanSecondsInt32();
  for (PayParam& p : Params) {
    if (p.key == kTimestamp) {
      p.value = PayParamValue(now);
      return;
    }
  }
  AddParam(kTimestamp, now);
}

void PayCenterRequest::GenSignature() {
  // Byte order of the keys; stable, so that equal keys sign in insertion order every time.
  std::stable_sort(Params.begin(), Params.end(),
                   [](const PayParam& a, const PayParam& b) { return a.key < b.key; });

  static const std::string none;
  const netkit::FunctionDefine* fd = Settings();
  const std::string& secret = fd ? fd->payCenterAppSecret : none;

  std::vector<std::string> values(Params.size());
  std::size_t size = secret.size();
  for (std::size_t i = 0; i < Params.size(); ++i) {
    if (!Usable(Params[i], nullptr)) continue;
    values[i] = ValueText(*Params[i].value);
    size += Base64Length(Params[i].key.size()) + Base64Length(values[i].size()) + 1;
  }
  // Reserved at once, so that no reallocation leaves a partial copy of the secret behind.
  std::string text;
  text.reserve(size);
  for (std::size_t i = 0; i < Params.size(); ++i) {
    if (!Usable(Params[i], nullptr)) continue;
    text += engine::crypto::Base64Encode(Params[i].key);
    text += engine::crypto::Base64Encode(values[i]);
    text += '&';
  }
  text += secret;
  // Without MD5 the signature is empty and the server refuses the request.
  signature = GetMD5x2(text).value();
  Overwrite(text);

  netkit::DebugLog::Tagged(netkit::DebugLog::Deposit, "【PayCenterRequest " + api + "】",
                           "signature=" + signature);
}

void PayCenterRequest::SetHttpFields(engine::net::HttpRequestSpec& form) {
  AutoTimestampParam();
  for (const PayParam& p : Params) {
    if (Usable(p, kFormError)) form.form.push_back({p.key, ValueText(*p.value)});
  }
  // Signed after the copying, since signing reorders Params. The signature goes into the form
  // alone, not into Params, so a retry does not sign the previous signature.
  GenSignature();
  form.form.push_back({SignatureName, signature});
}

std::string PayCenterRequest::GenGetParams() {
  AutoTimestampParam();
  GenSignature();
  std::string query = std::string(SignatureName) + "=" + signature;
  using engine::net::FormEncoder;
  for (const PayParam& p : Params) {
    if (!Usable(p, nullptr)) continue;  // neither signed nor sent
    query += "&" + FormEncoder::Escape(p.key) + "=" + FormEncoder::Escape(ValueText(*p.value));
  }
  return query;
}

std::string PayCenterRequest::GenPostJsonData() {
  AutoTimestampParam();
  netkit::Json body = netkit::Json::object();
  for (const PayParam& p : Params) {
    if (Usable(p, kJsonError)) body[p.key] = JsonValue(*p.value);
  }
  GenSignature();
  body[SignatureName] = signature;
  return netkit::JsonHelper::Dump(body);
}

std::string PayCenterRequest::GenPostByteData() { return GenPostJsonData(); }

namespace {

// The settings every launch and the merchant query share.
void FiveAttempts(PayCenterRequest& r, const char* api) {
  // Runs after the base constructor and so replaces its defaults. Five attempts of at most 30
  // seconds with four pauses of 1 second can take about 154 seconds before the request is given
  // up.
  r.api = api;
  r.repeat = 5;
  r.repeatSpace = 1.0f;
  r.timeout = 30;
}

}  // namespace

LaunchPaypalRequest::LaunchPaypalRequest(delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  FiveAttempts(*this, "payments/paypal");
}

LaunchCashAppRequest::LaunchCashAppRequest(delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  FiveAttempts(*this, "payments/citcon_cashapp");
}

LaunchCreditCardRequest::LaunchCreditCardRequest(delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  FiveAttempts(*this, "payments/credit_card");
  logBodies = false;
}

LaunchApplePayRequest::LaunchApplePayRequest(delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  FiveAttempts(*this, "payments/apple_pay");
}

GetMerchantRequest::GetMerchantRequest(std::string group, delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  FiveAttempts(*this, "pay/merchant");
  AddParam("group", std::move(group));
  const netkit::FunctionDefine* fd = Settings();
  // Without settings the version is an empty text, which still counts as a value, so the pair is
  // signed and sent, unlike a missing "app_key".
  AddParam("version", fd ? fd->buildCode : std::string());
}

QueryOrderRequest::QueryOrderRequest(std::string order_no, delegate_OnResult onResult)
    : PayCenterRequest(std::move(onResult)) {
  api = "client/orders/query";
  uniqueKey = api + "?order_no=" + order_no;
  AddParam("order_no", std::move(order_no));
  repeat = 5;
  repeatSpace = 2.0f;
  timeout = 60;
}

}  // namespace deposit
