// The reply mapping: any text gives a record, never an exception or a crash; a text that does
// not map gives the SerializeFail record (or, read with JsonHelper::ToObject, an error with its
// reason), and a record that mapped writes JSON that maps again.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "netkit/api/charge.h"
#include "netkit/transport/response.h"
#include "platform/core/log.h"

namespace {

struct FuzzData {
  std::vector<netkit::Commodity> list;
  std::optional<std::int32_t> risk_charge_end_time;
  netkit::OrderedMap<netkit::Json> extra_params;
  std::int64_t user_id = 0;
  bool except_risk_control = false;
  float ratio = 0;
};
NETKIT_JSON_RECORD(FuzzData, list, risk_charge_end_time, extra_params, user_id, except_risk_control,
                   ratio)

struct FuzzResponse : netkit::Response {
  std::optional<FuzzData> data;
};
NETKIT_JSON_DERIVED_RECORD(FuzzResponse, netkit::Response, data)

// A reply of the kind that carries no result code (the payment center's): read with
// JsonHelper::ToObject, which gives an error for a text that does not map.
struct FuzzCenterError {
  std::int32_t error_code = 0;
  std::string error_msg;
};
NETKIT_JSON_RECORD(FuzzCenterError, error_code, error_msg)
struct FuzzCenterReply {
  std::string info;
  std::optional<std::int32_t> status;
  std::optional<FuzzCenterError> error;
  std::optional<FuzzData> data;
};
NETKIT_JSON_RECORD(FuzzCenterReply, info, status, error, data)

const bool kQuiet = [] {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)kQuiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const FuzzResponse r = netkit::Response::ToObject<FuzzResponse>(text);
  if (r.code == netkit::HttpRespCode::SerializeFail && !r.error.empty()) {
    if (r.data || !r.message.empty() || r.time) std::abort();  // defaults only
  } else {
    const std::string again = netkit::JsonHelper::ToJson(r);
    const auto back = netkit::JsonHelper::ToObject<FuzzResponse>(again);
    if (!back || back->code != r.code || back->message != r.message) std::abort();
  }
  const netkit::Response plain = netkit::Response::ToObject<netkit::Response>(text);
  (void)plain.ToJson();
  if (const auto center = netkit::JsonHelper::ToObject<FuzzCenterReply>(text)) {
    const std::string again = netkit::JsonHelper::ToJson(*center);
    const auto back = netkit::JsonHelper::ToObject<FuzzCenterReply>(again);
    if (!back || back->info != center->info || back->status != center->status) std::abort();
  } else if (center.error().empty()) {
    std::abort();  // an error comes with its reason
  }
  return 0;
}
