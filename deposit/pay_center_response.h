#pragma once
// The replies of the payment-center API: the envelope PayCenterResponse, the reply record of each
// API path, and the order states of an order query. The JSON members are named after the fields,
// spelling included. Any member may be missing from a reply: the field then keeps its default
// (no text, 0, no record).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "netkit/api/charge.h"
#include "netkit/util/json_helper.h"

namespace deposit {

// The envelope of every payment-center reply, and the base of the reply records, which add
// their `data`. "status" 1 means success; a reply without it counts as failed.
class PayCenterResponse {
 public:
  struct Error {
    std::int32_t error_code = 0;
    std::string error_msg;
  };

  std::string info;
  std::optional<std::int32_t> status;
  std::optional<Error> error;

  // `status`, or -1 without one.
  std::int32_t Status() const { return status.value_or(-1); }
  bool IsFailed() const { return Status() != 1; }
  // "error_code={code},error_msg={msg}", or the empty text without `error`.
  std::string ErrorString() const;
  // The message to show: "Charge Failed" when there is no `error`, when its message is empty or
  // when it holds "Request Successfully" (the transport's text for an HTTP error), else the
  // message itself.
  std::string ErrorStringToUser() const;
  // The envelope's fields as JSON (a record's own `data` is written by JsonHelper::ToJson).
  std::string ToJson() const;

  // The reply text read as the record T by field name. A text that is not JSON or does not fit
  // the record gives a T with every field at its default, so it reads as failed (no status);
  // the reason is logged unless `logFailure` is false (a reason may quote the text, and the text
  // of a card launch's reply is never logged). Never throws.
  template <class T>
  static T ToObject(std::string_view text, bool logFailure = true) {
    return netkit::JsonHelper::ToObject<T>(text, logFailure).value_or(T{});
  }
};
NETKIT_JSON_RECORD(PayCenterResponse::Error, error_code, error_msg)
NETKIT_JSON_RECORD(PayCenterResponse, info, status, error)

// The end-of-payment markers of a payment page: the payment is over when the page address
// contains one of them.
struct Monitor {
  std::vector<std::string> sub_string;
};
NETKIT_JSON_RECORD(Monitor, sub_string)

// "payments/paypal".
class LaunchPaypalResponse : public PayCenterResponse {
 public:
  struct Data {
    std::string step;
    std::string order_no;
    std::string app_order_id;
    std::string url;
    std::int32_t status = 0;
    std::optional<Monitor> monitor;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(LaunchPaypalResponse::Data, step, order_no, app_order_id, url, status, monitor)
NETKIT_JSON_DERIVED_RECORD(LaunchPaypalResponse, PayCenterResponse, data)

// "payments/citcon_cashapp".
class LaunchCashAppResponse : public PayCenterResponse {
 public:
  struct Data {
    std::string step;
    std::string order_no;
    std::string app_order_id;
    std::string url;
    std::optional<Monitor> monitor;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(LaunchCashAppResponse::Data, step, order_no, app_order_id, url, monitor)
NETKIT_JSON_DERIVED_RECORD(LaunchCashAppResponse, PayCenterResponse, data)

// "payments/credit_card".
class LaunchCreditCardResponse : public PayCenterResponse {
 public:
  struct Field {
    std::string key;
    std::string type;
    std::string title;
    std::string placeholder;
  };
  // One page script, encrypted: `content` is the IV text, "#" and the Base64 of the cipher text.
  struct Helper {
    std::string sub_string;
    std::string content;
  };
  struct Data {
    std::string step;
    std::string order_no;
    std::string app_order_id;
    std::string url;
    std::int32_t status = 0;
    std::optional<Monitor> monitor;
    std::vector<Field> fields;
    std::string request_id;
    std::vector<Helper> helpers;

    // The page scripts of `helpers`, in their order: each entry's `content` is split at "#"
    // into the IV text and the Base64 cipher text, which is decrypted with AES-CBC/PKCS#7 under
    // the app secret; the script stays the Base64 text that the web view decodes. Entries with an
    // empty `sub_string` or `content`, without exactly one "#", or that cannot be decrypted are
    // skipped (the last are logged by their marker, never by content). Nothing when there are no
    // helpers.
    std::optional<std::vector<netkit::JavaScript>> HelperToJavaScript() const;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(LaunchCreditCardResponse::Field, key, type, title, placeholder)
NETKIT_JSON_RECORD(LaunchCreditCardResponse::Helper, sub_string, content)
NETKIT_JSON_RECORD(LaunchCreditCardResponse::Data, step, order_no, app_order_id, url, status,
                   monitor, fields, request_id, helpers)
NETKIT_JSON_DERIVED_RECORD(LaunchCreditCardResponse, PayCenterResponse, data)

// "payments/apple_pay".
class LaunchApplePayResponse : public PayCenterResponse {
 public:
  struct Data {
    std::string step;
    std::string order_no;
    std::string app_order_id;
    std::int32_t status = 0;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(LaunchApplePayResponse::Data, step, order_no, app_order_id, status)
NETKIT_JSON_DERIVED_RECORD(LaunchApplePayResponse, PayCenterResponse, data)

// "pay/merchant".
class GetMerchantResponse : public PayCenterResponse {
 public:
  struct Data {
    std::int32_t id = 0;
    std::string merchant_id;
    std::string gateway;
    std::string group;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(GetMerchantResponse::Data, id, merchant_id, gateway, group)
NETKIT_JSON_DERIVED_RECORD(GetMerchantResponse, PayCenterResponse, data)

// The state of an order (`QueryOrderResponse::Data::status`). Only PaySuccess is paid.
enum class QueryOrderState : std::int32_t {
  Creat = 0,
  Paying = 1,
  PayFailed = 2,
  PaySuccess = 3,
  PayBacking = 4,
  PayBacked = 5,
  PayCancel = 9,
};

// "client/orders/query". The money values travel as text.
class QueryOrderResponse : public PayCenterResponse {
 public:
  struct Data {
    std::string request_id;
    std::string order_no;
    std::string app_order_id;
    std::string currency;
    std::string amount;
    std::string fee;
    std::string net_amount;
    std::int32_t status = 0;  // a QueryOrderState
    std::string created_at;
    std::string pay_at;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(QueryOrderResponse::Data, request_id, order_no, app_order_id, currency, amount,
                   fee, net_amount, status, created_at, pay_at)
NETKIT_JSON_DERIVED_RECORD(QueryOrderResponse, PayCenterResponse, data)

}  // namespace deposit
