#pragma once
// The payment API of the game server ("payment/..."): the user's channels at the payment
// service, the order creation and the order query, with their reply records.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "netkit/api/charge.h"
#include "netkit/api/kyc.h"
#include "netkit/transport/api_request.h"
#include "netkit/transport/http_request.h"
#include "netkit/transport/response.h"
#include "netkit/util/json_helper.h"

namespace netkit {

// The reply to the channel list at the payment service. `data` is missing when the reply has
// none.
class ChargeChannelPayCResponse : public Response {
 public:
  struct Data {
    std::vector<std::string> white_list;
    OrderedMap<std::vector<std::string>> channel_list;
  };
  std::optional<Data> data;

  // One channel per key of `channel_list`, in the reply's order, named after the key; none
  // when the reply has no data or no channel list.
  std::vector<ChargeChannel> ToChargeChannels() const;
};
NETKIT_JSON_RECORD(ChargeChannelPayCResponse::Data, white_list, channel_list)
NETKIT_JSON_DERIVED_RECORD(ChargeChannelPayCResponse, Response, data)

// The reply to an order creation at the payment service. `data` is missing when the reply has
// none.
class CraeteOrderPayCResponse : public Response {
 public:
  struct Data {
    std::string app_order_id;
    double amount = 0;
    std::string call_back_url;
    std::string currency;
    std::int32_t charge_id = 0;
    std::string step;
    std::optional<std::int32_t> risk_charge_end_time;
    bool except_risk_control = false;
    std::string app_data;
    std::vector<std::string> white_list;
    KycInfo kyc_info;
    OrderedMap<Json> extra_params;

    bool IsRiskStep() const { return step == "risk_control"; }
    // A risk step whose end lies after the kit clock's current second, unless the order is
    // excepted from the risk control.
    bool IsInRisk() const;
    bool IsRiskUser() const { return step == "risk_user"; }
    // Adds the device's entries to `extra_params` and returns it as one JSON object. The empty
    // text when one of the entries is already there (a second call, or a key the server sent);
    // the entries added before that one stay.
    std::string GetExtraParamJson();
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(CraeteOrderPayCResponse::Data, app_order_id, amount, call_back_url, currency,
                   charge_id, step, risk_charge_end_time, except_risk_control, app_data, white_list,
                   kyc_info, extra_params)
NETKIT_JSON_DERIVED_RECORD(CraeteOrderPayCResponse, Response, data)

// The reply to an order query at the payment service. `data` is missing when the reply has
// none.
class QueryOrderPayCResponse : public Response {
 public:
  struct Data {
    std::int32_t id = 0;
    std::string order_no;
    std::string app_order_id;
    std::int32_t charge_id = 0;
    double amount = 0;
    std::int32_t status = 0;
    std::string source_name;
    Balance balance;
    double net_amount = 0;
    Commodity recommend_charge;
    std::int32_t error_code = 0;
    std::string error_msg;
    std::string tips_msg;
    KYCOptionalInfoData kyc_info_optional;
    AdjustData adjust;

    const std::string& ChannelName() const { return source_name; }
    const std::string& ErrorMsg() const { return error_msg; }
    // `tips_msg` when it is not empty, else ErrorMsg().
    const std::string& TipsMsg() const { return tips_msg.empty() ? ErrorMsg() : tips_msg; }
  };
  std::optional<Data> data;
};
NETKIT_JSON_RECORD(QueryOrderPayCResponse::Data, id, order_no, app_order_id, charge_id, amount,
                   status, source_name, balance, net_amount, recommend_charge, error_code,
                   error_msg, tips_msg, kyc_info_optional, adjust)
NETKIT_JSON_DERIVED_RECORD(QueryOrderPayCResponse, Response, data)

// The requests; each callback receives the reply record of its API.

// The channels of the user at the payment service; its time-out is 15 s.
class ChargeChannelPayCRequest : public ApiRequest<ChargeChannelPayCResponse> {
 public:
  explicit ChargeChannelPayCRequest(delegate_OnResult OnResult)
      : ApiRequest("payment/user/channel", {}, std::move(OnResult)) {
    timeout = 15;
  }
};

// The order creation at the payment service, with a fresh session id of 32 characters.
class CraeteOrderPayCRequest : public ApiRequest<CraeteOrderPayCResponse> {
 public:
  CraeteOrderPayCRequest(std::string name, std::int32_t charge_id,
                         std::int32_t use_channel_recommend, delegate_OnResult OnResult);
};

// The order query at the payment service: tried up to three times with no pause and a time-out
// of 60 s, and only its last failure is reported.
class QueryOrderPayCRequest : public ApiRequest<QueryOrderPayCResponse> {
 public:
  QueryOrderPayCRequest(std::string app_order_id, delegate_OnResult OnResult);
};

}  // namespace netkit
