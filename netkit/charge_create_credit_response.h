#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "netkit/java_script.h"
#include "netkit/response.h"

namespace netkit {

// The reply to a card charge: the payment page, its scripts, or the form still to fill.
// `data` is missing when the reply has none.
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

}  // namespace netkit
