#pragma once
// The charge API of the game server ("charge/..."): its request classes, its reply records and
// the plain records that travel with a deposit (the deposit attempt, the page script; the coin
// pack, which the kit's charge events carry too, is netkit/kit/commodity.h). Reply fields are named
// after their wire keys, spelling included.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "netkit/kit/commodity.h"
#include "netkit/transport/api_request.h"
#include "netkit/transport/response.h"
#include "netkit/util/json_helper.h"

namespace netkit {

// One payment channel.
struct ChargeChannel {
  std::string name;
  std::string method;
  std::string merchant_id;
};
NETKIT_JSON_RECORD(ChargeChannel, name, method, merchant_id)

// A user's balance as the server reports it.
struct Balance {
  double money = 0;
  std::int32_t chips = 0;
  double bonus = 0;

  double Cash() const { return money + bonus; }
  std::int32_t Diamond() const { return chips; }
};
NETKIT_JSON_RECORD(Balance, money, chips, bonus)

struct AdjustData {
  double amount = 0;
  std::int32_t is_push = 0;
};
NETKIT_JSON_RECORD(AdjustData, amount, is_push)

// One page script for the payment web view: the URL fragment that selects the page, and the
// script as the server sends it.
struct JavaScript {
  std::string sub_string;
  std::string script;
};
NETKIT_JSON_RECORD(JavaScript, sub_string, script)

// One deposit attempt, filled by the deposit panel and the card form.
struct DepositChargeData {
  std::string name;  // the channel key
  std::string method;
  std::string merchant_id;
  std::string app_order_id;  // the order id
  double amount = 0;         // the price
  std::string call_back_url;
  std::string currency;
  std::int32_t charge_id = 0;  // the pack id
};
NETKIT_JSON_RECORD(DepositChargeData, name, method, merchant_id, app_order_id, amount,
                   call_back_url, currency, charge_id)

// Each reply below is the envelope plus `data`, which is missing when the reply has none: a
// caller that needs it treats that as a failure.

// The reply to the channel list.
class ChargeChannelResponse : public Response {
 public:
  std::optional<std::vector<ChargeChannel>> data;
};
NETKIT_JSON_DERIVED_RECORD(ChargeChannelResponse, Response, data)

// The reply to the coin-pack list.
class ChargeMallResponse : public Response {
 public:
  using Commodity = ::netkit::Commodity;  // one coin pack
  struct Config {
    std::string diamond;
  };
  struct Data {
    std::vector<Commodity> list;
    Config config;
    std::vector<Commodity> season_card_list;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeMallResponse::Config, diamond)
NETKIT_JSON_RECORD(ChargeMallResponse::Data, list, config, season_card_list)
NETKIT_JSON_DERIVED_RECORD(ChargeMallResponse, Response, data)

// The reply to a charge creation: the order and its payment page.
class ChargeCreateResponse : public Response {
 public:
  struct Monitor {
    std::vector<std::string> sub_string;  // end-of-payment URL markers
  };
  struct Data {
    std::string step;
    std::int32_t charge_id = 0;
    std::string order_id;
    std::string url;                                   // the payment page
    std::optional<std::int32_t> risk_charge_end_time;  // Unix seconds
    Monitor monitor;

    bool IsRiskStep() const { return step == "risk_control"; }
    // A risk step whose end lies after the kit clock's current second.
    bool IsInRisk() const;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeCreateResponse::Monitor, sub_string)
NETKIT_JSON_RECORD(ChargeCreateResponse::Data, step, charge_id, order_id, url, risk_charge_end_time,
                   monitor)
NETKIT_JSON_DERIVED_RECORD(ChargeCreateResponse, Response, data)

// The reply to a web-view commit.
class ChargeWebviewCommitResponse : public Response {
 public:
  struct Data {
    std::string step;
    std::int32_t charge_id = 0;
    std::int32_t status = 0;  // 3: paid
    std::string order_id;
    Balance balance;
    std::int64_t user_id = 0;
    std::int32_t id = 0;
    std::string error;
    std::int32_t error_handle = 0;
    std::optional<std::int32_t> charge_activity_id;
    Balance charge_amount;
    std::string channel;
    std::string net_amount;
    AdjustData adjust;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeWebviewCommitResponse::Data, step, charge_id, status, order_id, balance,
                   user_id, id, error, error_handle, charge_activity_id, charge_amount, channel,
                   net_amount, adjust)
NETKIT_JSON_DERIVED_RECORD(ChargeWebviewCommitResponse, Response, data)

// The reply to a card charge: the payment page, its scripts, or the form still to fill.
class ChargeCreateCreditResponse : public Response {
 public:
  struct Monitor {
    std::vector<std::string> sub_string;
  };
  // One input field of a form.
  struct Field {
    std::string key;
    std::string type;
    std::string title;
    std::string placeholder;
  };
  struct Data {
    std::string step;
    std::int32_t charge_id = 0;
    std::string order_id;
    std::string url;
    std::string js;
    Monitor monitor;
    std::vector<JavaScript> javascript;
    std::vector<Field> fields;
    std::string _channel;
    std::int64_t user_id = 0;
    std::optional<std::int32_t> id;
    std::string error;
    std::optional<std::int32_t> error_handle;
    std::optional<std::int32_t> error_code;
    std::optional<std::int32_t> charge_activity_id;
    std::string channel;

    // `_channel`, or else the text before the last "_" of `order_id` (kept in `_channel`); the
    // empty text when there is no such "_" or it starts the id.
    std::string ChannelName();
    bool WaitForm() const { return step == "wait_form" && !fields.empty(); }
    bool Failed() const { return error_code.has_value(); }
    const std::string& Error() const { return error; }
    // Defined only when Failed().
    std::int32_t ErrorCode() const { return error_code.value_or(0); }
    // "" without an error code; "Fail" for 400; otherwise Error().
    std::string ErrorEx() const;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeCreateCreditResponse::Monitor, sub_string)
NETKIT_JSON_RECORD(ChargeCreateCreditResponse::Field, key, type, title, placeholder)
NETKIT_JSON_RECORD(ChargeCreateCreditResponse::Data, step, charge_id, order_id, url, js, monitor,
                   javascript, fields, _channel, user_id, id, error, error_handle, error_code,
                   charge_activity_id, channel)
NETKIT_JSON_DERIVED_RECORD(ChargeCreateCreditResponse, Response, data)

// The reply to a form commit: the shape of a card charge's reply.
class ChargeFormCommitResponse : public ChargeCreateCreditResponse {};
inline void ReadJson(const Json& j, ChargeFormCommitResponse& r) {
  ReadJson(j, static_cast<ChargeCreateCreditResponse&>(r));
}
inline Json WriteJson(const ChargeFormCommitResponse& r) {
  return WriteJson(static_cast<const ChargeCreateCreditResponse&>(r));
}

// The reply to the recommended-channel call.
class ChargeRecommendChannelResponse : public Response {
 public:
  using Field = ChargeCreateCreditResponse::Field;  // one input field of a form
  struct Data {
    std::string channel;
    std::vector<Field> fields;
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(ChargeRecommendChannelResponse::Data, channel, fields)
NETKIT_JSON_DERIVED_RECORD(ChargeRecommendChannelResponse, Response, data)

// The requests. Each names its API path and its first parameters, in order, and overrides the
// transport settings it needs; the others keep HttpRequest's defaults. Each callback receives
// the reply record of its API.

// The channel list.
class ChargeChannelRequest : public ApiRequest<ChargeChannelResponse> {
 public:
  explicit ChargeChannelRequest(delegate_OnResult OnResult)
      : ApiRequest("charge/channel", {}, std::move(OnResult)) {}
};

// The coin-pack list.
class ChargeMallRequest : public ApiRequest<ChargeMallResponse> {
 public:
  explicit ChargeMallRequest(delegate_OnResult OnResult)
      : ApiRequest("charge/mall", {}, std::move(OnResult)) {}
};

// The creation of a charge with a channel and a pack (sent by the deposit panel with an empty
// method).
class ChargeCreateRequest : public ApiRequest<ChargeCreateResponse> {
 public:
  ChargeCreateRequest(const std::string& _method, std::string _channel, std::int32_t charge_id,
                      delegate_OnResult OnResult)
      : ApiRequest("charge/create/" + _method,
                   {{"name", std::move(_channel)}, {"charge_id", charge_id}}, std::move(OnResult)) {
  }
};

// The commit of a payment made in the web view: tried up to five times without a pause, and
// only its last failure is reported. The end URL and the URL parameters are sent when given.
// One commit per order is in flight at a time; commits of two orders do not drop each other.
class ChargeWebviewCommitRequest : public ApiRequest<ChargeWebviewCommitResponse> {
 public:
  ChargeWebviewCommitRequest(std::string order_id, std::string end_url, std::string url_params,
                             delegate_OnResult OnResult);
};

// The creation of a card charge.
class ChargeCreateCreditRequest : public ApiRequest<ChargeCreateCreditResponse> {
 public:
  explicit ChargeCreateCreditRequest(delegate_OnResult OnResult)
      : ApiRequest("charge/create/credit_card", {}, std::move(OnResult)) {}
};

// The recommended channel.
class ChargeRecommendChannelRequest : public ApiRequest<ChargeRecommendChannelResponse> {
 public:
  explicit ChargeRecommendChannelRequest(delegate_OnResult OnResult)
      : ApiRequest("charge/recommend/channel", {}, std::move(OnResult)) {}
};

// The commit of a charge form; its time-out is 150 s.
class ChargeFormCommitRequest : public ApiRequest<ChargeFormCommitResponse> {
 public:
  explicit ChargeFormCommitRequest(delegate_OnResult OnResult)
      : ApiRequest("charge/form/commit", {}, std::move(OnResult)) {
    timeout = 150;
  }
};

}  // namespace netkit
