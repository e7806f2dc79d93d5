#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "netkit/transport/http_resp_code.h"
#include "netkit/util/json_helper.h"

namespace netkit {

// A notice the server may attach to a reply.
struct PopupNotice {
  std::int32_t id = 0;
  std::int32_t type = 0;
  std::int32_t start_time = 0;
  std::int32_t end_time = 0;
  std::string title;
  std::string describe;
};
NETKIT_JSON_RECORD(PopupNotice, id, type, start_time, end_time, title, describe)

struct HttpNotification {
  std::string name;
};
NETKIT_JSON_RECORD(HttpNotification, name)

// The envelope of every game-server reply, and the base of every reply record, which adds its
// `data` member. Every field maps to the JSON member of the same name; a member the reply lacks
// (or sends as null) leaves the field at its default. The transport also makes plain Responses
// for outcomes that carry no reply: then only `code` and `error` are set.
class Response {
 public:
  virtual ~Response() = default;

  std::int32_t code = 0;
  std::optional<std::int32_t> time;
  std::string message;
  std::string error;
  std::vector<std::string> errors;
  OrderedMap<Json> tag;
  std::optional<PopupNotice> popup_notice;
  std::vector<HttpNotification> notification;

  // `time`, or 0 without one.
  std::int32_t TimeSpan() const { return time.value_or(0); }
  // `error`; the empty text when it is empty or missing.
  const std::string& Error() const { return error; }
  bool HasPopupNotice() const { return popup_notice.has_value(); }
  // The envelope's fields as JSON (a record's own `data` is written by JsonHelper::ToJson).
  std::string ToJson() const;

  // The reply text mapped to a new T (Response or a record derived from it). When the text is
  // not JSON or does not fit the record, the result has every field at its default, `code`
  // SerializeFail (100000) and `error` the mapper's message. Never throws.
  template <class T>
  static T ToObject(std::string_view json) {
    engine::Result<T> r = JsonHelper::ToObject<T>(json);
    if (r) return std::move(r).value();
    T failed{};
    failed.code = HttpRespCode::SerializeFail;
    failed.error = r.error();
    return failed;
  }
};
NETKIT_JSON_RECORD(Response, code, time, message, error, errors, tag, popup_notice, notification)

}  // namespace netkit
