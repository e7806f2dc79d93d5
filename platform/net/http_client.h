#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/net/http_request_spec.h"
#include "platform/net/http_result.h"

namespace engine::net {

// HTTP client over libcurl's multi interface, driven from the main thread.
//
// Send() only hands the request to libcurl and returns its id; nothing runs inside it. The engine
// calls Pump() once per frame: it first delivers the completions that were ready before this
// Pump began, then lets libcurl move every transfer forward without waiting (no call blocks), and
// keeps what finished for the next Pump. So every callback runs on the thread that calls Pump,
// in a later frame than the Send, and never from inside libcurl.
//
// Each request's callback runs exactly once, unless the client is destroyed first (then it never
// runs). Abort() of a request whose callback has not run yet makes it end ABORTED, even when its
// response had already arrived. Callbacks may Send and Abort.
//
// Use from game code, one request at a time per API path:
//
//   HttpRequestSpec spec = HttpRequestSpec::PostForm(baseUrl + "/charge/create/",
//                                                    {{"name", "paypal"}, {"charge_id", "1"}});
//   spec.timeout = std::chrono::seconds(15);
//   pending = client.Send(std::move(spec), [this](const HttpResult& result) {
//     pending = 0;
//     if (result.state != HttpRequestState::FINISHED) { /* transport failure */ }
//     else if (!result.success) { /* HTTP error status: result.status, result.reason */ }
//     else { /* result.body */ }
//   });
//   ...
//   if (pending == 0) { /* the path is free again */ }   // or client.IsPending(pending)
//
// TLS peer and host verification are on; only http and https URLs are accepted; redirects are not
// followed; the body is kept as received (no content decoding).
//
// A loop whose frames do not keep pace with the clock (the headless runner's virtual clock) can
// give the network real time: AnyInFlight() tells whether any client of the process has a
// request on its way, WaitForActivity() waits for one of them to move.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A request that cannot even be set up (empty URL, a GET with a body) ends ERROR, reported by
  // a later Pump like any other.
  HttpRequestId Send(HttpRequestSpec spec, Callback callback);

  // True when the request's callback had not run yet; it will run on a later Pump with ABORTED.
  bool Abort(HttpRequestId id);
  void AbortAll();

  void Pump();

  // Whether the request's callback is still to come.
  bool IsPending(HttpRequestId id) const;
  std::size_t PendingCount() const;

  // Whether a request of any client alive in this process is on its way: handed to libcurl and
  // not finished (a finished one whose callback is still to come does not count).
  static bool AnyInFlight();
  // Waits until a request on its way of any client has something for libcurl to do (data or a
  // connection to take, a time-out due) or `timeout` has passed. Returns at once, false, when no
  // request is on its way; true when it waited. Nothing is delivered here: the callbacks come
  // with each client's next Pump. Main thread only, like the rest.
  static bool WaitForActivity(std::chrono::microseconds timeout);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine::net
