/*
 * Runs HTTP requests side by side on libcurl's multi interface and hands each result to its
 * callback from Pump. Send puts a Transfer in the running map; Pump first delivers the completions
 * already queued, then drives libcurl and queues what has finished. Failures at sending and aborts
 * join the same queue, so a callback runs inside Pump and never inside Send or Abort. Nothing
 * advances unless Pump is called repeatedly. WaitForActivity lets a loop sleep until a socket of
 * any client needs attention, through a process-wide list of clients kept without locks.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <strings.h>
#include <sys/select.h>

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/result.h"
#include "platform/net/form_encoder.h"
#include "platform/net/response_head_parser.h"

namespace engine::net {

namespace {

// The sizes are compared first because strncasecmp looks at no more than the given count: without
// that test a longer name beginning with a would match too.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// One transfer that libcurl is working on.
struct Transfer {
  HttpRequestId id = 0;
  HttpClient::Callback callback;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  ResponseHeadParser head;
  std::string body;
  // libcurl writes here through a raw pointer, so the buffer has to live as long as the easy
  // handle.
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle holds the address of this object for its callbacks and private data, so a
  // Transfer is neither copied nor moved. It lives behind a unique_ptr, which can change hands
  // without changing that address.
  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The handle goes before the header list, because libcurl keeps a pointer to the list and
    // makes no copy. A handle that was added to the multi handle must be taken out with Detach
    // before this runs.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }
};

// What is left of a request once its Transfer and easy handle are gone: enough to call back and no
// more.
struct Completion {
  HttpRequestId id = 0;
  HttpClient::Callback callback;
  HttpResult result;
};

// The data has no terminating zero, so its length comes from size * count. Returning any other
// number would make libcurl fail the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->body.append(data, size * count);
  return size * count;
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->head.Feed(std::string_view(data, size * count));
  return size * count;
}

HttpResult FailedResult(HttpRequestId id, HttpRequestState state, std::string error) {
  HttpResult result;
  result.id = id;
  result.state = state;
  result.error = std::move(error);
  return result;
}

HttpResult AbortedResult(HttpRequestId id) {
  return FailedResult(id, HttpRequestState::ABORTED, "aborted");
}

// On failure curl_slist_append returns null and leaves the old list as it was, so the list is
// replaced only on success; otherwise the earlier entries would leak.
bool AppendHeader(curl_slist*& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list, line.c_str());
  if (!grown) return false;
  list = grown;
  return true;
}

// Fills the easy handle from the request, or says why it could not.
Result<> Configure(Transfer& transfer, const HttpRequestSpec& spec) {
  CURL* easy = transfer.easy;
  if (spec.url.empty()) return Error{"empty URL"};
  // A raw body that is present counts even when it is empty.
  if (spec.method == HttpMethod::GET && (!spec.form.empty() || spec.rawBody)) {
    return Error{"a GET request carries no body"};
  }

  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  // Keeps libcurl from using signals for its time-outs, which would affect the whole process and
  // its other threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A URL with another scheme, such as file or ftp, makes the transfer fail.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate match the host name.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // This limit covers the whole transfer, connecting included; the next one covers the connection
  // phase alone.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(spec.timeout.count()));
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(spec.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  if (curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str()) != CURLE_OK) return Error{"bad URL"};

  std::vector<std::string> lines;
  if (spec.method == HttpMethod::POST) {
    const std::string body = spec.rawBody ? *spec.rawBody : FormEncoder::Encode(spec.form);
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // The size must be set before the body: CURLOPT_COPYPOSTFIELDS copies that many bytes, and
    // without it would stop at the first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // The copying option is needed because body is a local that is gone when the transfer runs.
    if (curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.data()) != CURLE_OK) {
      return Error{"out of memory"};
    }
    const bool callerSetsType =
        std::any_of(spec.headers.begin(), spec.headers.end(),
                    [](const HttpHeader& header) { return SameName(header.name, "Content-Type"); });
    if (!callerSetsType) {
      // "Content-Type:" with nothing after it stops libcurl from adding its form default.
      lines.push_back(spec.rawBody
                          ? "Content-Type:" +
                                (spec.contentType.empty() ? std::string() : " " + spec.contentType)
                          : "Content-Type: application/x-www-form-urlencoded");
    }
    // Without this libcurl waits for "100 Continue" before sending a large body.
    lines.push_back("Expect:");
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  for (const HttpHeader& header : spec.headers) {
    // "Name;" is libcurl's way of sending a header with an empty value.
    lines.push_back(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
  }
  // libcurl copies each line, so the strings may go afterwards. If an append fails halfway, the
  // Transfer's destructor frees the part already built.
  for (const std::string& line : lines) {
    if (!AppendHeader(transfer.headerList, line)) return Error{"out of memory"};
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
  return {};
}

// A time-out before the connection was ready (TCP connect and, for https, the TLS handshake)
// counts as a connection time-out. libcurl stamps the pre-transfer time once the connection is
// ready, a reused one included (whose connect time stays zero).
bool ReachedServer(CURL* easy) {
  curl_off_t ready = 0;
  curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &ready);
  return ready > 0;
}

HttpResult ResultOf(Transfer& transfer, CURLcode code) {
  // The buffer holds the more specific message when libcurl wrote one; otherwise the general text
  // for the code is used.
  const std::string curlText =
      transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
  if (code == CURLE_OPERATION_TIMEDOUT) {
    return FailedResult(transfer.id,
                        ReachedServer(transfer.easy) ? HttpRequestState::TIMED_OUT
                                                     : HttpRequestState::CONNECTION_TIMED_OUT,
                        curlText);
  }
  if (code != CURLE_OK) return FailedResult(transfer.id, HttpRequestState::ERROR, curlText);

  HttpResult result;
  result.id = transfer.id;
  result.state = HttpRequestState::FINISHED;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  result.status = static_cast<int>(status);
  // FINISHED means only that a response arrived: 204 and 304 are successes, while 301 and 404 are
  // finished results with success false.
  result.success = (status >= 200 && status <= 299) || status == 304;
  result.reason = transfer.head.Reason();
  result.headers = transfer.head.TakeHeaders();
  // The body and headers are moved out, so this can be done once for a transfer.
  result.body = std::move(transfer.body);
  return result;
}

// What the waits of the whole process see of a client: its multi handle, and whether a
// transfer is on its way there.
struct Waitable {
  CURLM* multi = nullptr;
  virtual bool InFlight() const = 0;

 protected:
  // Protected and not virtual, so that no client can be deleted through the non-owning pointers in
  // Clients().
  ~Waitable() = default;
};

// Every client alive (main thread only).
std::vector<Waitable*>& Clients() {
  static std::vector<Waitable*> clients;
  return clients;
}

CURLM* NewMulti() {
  // Thread-safe since libcurl 7.84; done once, never undone.
  static const CURLcode globalInit = curl_global_init(CURL_GLOBAL_DEFAULT);
  // The outcome of the one start is remembered, so after a failure every later client gets null
  // here as well.
  if (globalInit != CURLE_OK) {
    Log::Error(std::string("libcurl failed to start: ") + curl_easy_strerror(globalInit));
    return nullptr;
  }
  return curl_multi_init();
}

}  // namespace

struct HttpClient::Impl : Waitable {
  // Incremented before use, so the first id is 1 and an id left at zero matches no request.
  HttpRequestId lastId = 0;
  bool multiTried = false;  // the multi handle is made with the first request
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> running;
  // Ready for the next Pump, and being delivered by the current one.
  std::deque<Completion> ready;
  std::deque<Completion> delivering;

  // Completions waiting for delivery do not count, since no socket activity will bring them
  // forward.
  bool InFlight() const override { return multi && !running.empty(); }

  // Takes ownership, so the easy handle and header list are freed on return. The transfer must
  // already be out of the multi handle.
  void Finish(std::unique_ptr<Transfer> transfer, HttpResult result) {
    ready.push_back({transfer->id, std::move(transfer->callback), std::move(result)});
  }

  void Detach(Transfer& transfer) {
    if (multi && transfer.easy) curl_multi_remove_handle(multi, transfer.easy);
  }

  // A completion that is ready but not yet delivered loses its result.
  bool AbortWaiting(std::deque<Completion>& queue, HttpRequestId id) {
    // The entry keeps its place and its callback, so the request still gets exactly one answer,
    // now an aborted one.
    for (Completion& completion : queue) {
      if (completion.id == id) {
        completion.result = AbortedResult(id);
        return true;
      }
    }
    return false;
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
      const CURLcode code = message->data.result;  // message is invalid after remove_handle
      auto found = raw ? running.find(raw->id) : running.end();
      if (found == running.end()) continue;
      // Ownership is taken before the erase, which would otherwise destroy the transfer while its
      // easy handle is still in the multi handle.
      std::unique_ptr<Transfer> transfer = std::move(found->second);
      running.erase(found);
      HttpResult result = ResultOf(*transfer, code);
      Detach(*transfer);
      Finish(std::move(transfer), std::move(result));
    }
  }
};

// libcurl (and the TLS library it starts) is set up with the first request, not with the
// client: a run that sends none never starts them.
HttpClient::HttpClient() : impl(std::make_unique<Impl>()) { Clients().push_back(impl.get()); }

HttpClient::~HttpClient() {
  // Leaves the list first so that no wait can find a client that is being taken apart. Requests
  // still pending are dropped without a call to their callbacks.
  std::erase(Clients(), impl.get());
  for (auto& [id, transfer] : impl->running) impl->Detach(*transfer);
  impl->running.clear();
  // Comes last: the easy handles have to be removed and cleaned up before their multi handle.
  if (impl->multi) curl_multi_cleanup(impl->multi);
}

HttpRequestId HttpClient::Send(HttpRequestSpec spec, Callback callback) {
  const HttpRequestId id = ++impl->lastId;
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  transfer->callback = std::move(callback);
  if (!impl->multiTried) {
    // Set before the attempt, so a failure is logged once for this client and not tried again with
    // each request.
    impl->multiTried = true;
    impl->multi = NewMulti();
    if (!impl->multi) Log::Error("HTTP client: no libcurl multi handle; every request will fail");
  }
  transfer->easy = impl->multi ? curl_easy_init() : nullptr;

  Result<> set = transfer->easy ? Configure(*transfer, spec) : Error{"libcurl is not available"};
  // Adding the handle only registers it; the connection starts when a later Pump calls
  // curl_multi_perform.
  if (set && curl_multi_add_handle(impl->multi, transfer->easy) != CURLM_OK)
    set = Error{"libcurl refused the request"};
  if (!set) {
    // The caller gets a valid id even now and learns of the failure from its callback in a later
    // Pump.
    impl->Finish(std::move(transfer), FailedResult(id, HttpRequestState::ERROR, set.error()));
    return id;
  }
  impl->running.emplace(id, std::move(transfer));
  return id;
}

// Queues an aborted result instead of calling back. Returns false for an id that is unknown or
// already delivered, which includes a request aborted from within its own callback.
bool HttpClient::Abort(HttpRequestId id) {
  auto found = impl->running.find(id);
  if (found != impl->running.end()) {
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    impl->running.erase(found);
    impl->Detach(*transfer);
    impl->Finish(std::move(transfer), AbortedResult(id));
    return true;
  }
  return impl->AbortWaiting(impl->delivering, id) || impl->AbortWaiting(impl->ready, id);
}

void HttpClient::AbortAll() {
  // The ids are copied first because Abort erases from running, which would upset a loop over the
  // map itself.
  std::vector<HttpRequestId> ids;
  ids.reserve(impl->running.size());
  for (const auto& [id, transfer] : impl->running) ids.push_back(id);
  for (HttpRequestId id : ids) Abort(id);
  for (std::deque<Completion>* queue : {&impl->delivering, &impl->ready}) {
    for (Completion& completion : *queue) {
      completion.result = AbortedResult(completion.id);
    }
  }
}

void HttpClient::Pump() {
  // Deliver one at a time from the queue: a callback may Abort a request further down.
  while (!impl->ready.empty()) {
    // The batch is fixed before any callback runs. What a callback adds goes to ready and waits
    // for the next Pump; otherwise a callback that resends a failing request would keep this loop
    // going without end.
    impl->delivering.push_back(std::move(impl->ready.front()));
    impl->ready.pop_front();
  }
  while (!impl->delivering.empty()) {
    // Taken out of the queue before the call, so the request no longer counts as pending inside
    // its own callback and the queue may change during it.
    Completion completion = std::move(impl->delivering.front());
    impl->delivering.pop_front();
    if (completion.callback) completion.callback(completion.result);
  }

  // Delivery comes before this work, so a transfer that finishes below reaches its callback in the
  // next Pump.
  if (!impl->multi || impl->running.empty()) return;
  int stillRunning = 0;
  const CURLMcode code = curl_multi_perform(impl->multi, &stillRunning);
  if (code != CURLM_OK) {
    Log::Warning(std::string("HTTP client: curl_multi_perform: ") + curl_multi_strerror(code));
  }
  impl->CollectFinished();
}

bool HttpClient::IsPending(HttpRequestId id) const {
  const auto same = [id](const Completion& completion) { return completion.id == id; };
  return impl->running.contains(id) || std::any_of(impl->ready.begin(), impl->ready.end(), same) ||
         std::any_of(impl->delivering.begin(), impl->delivering.end(), same);
}

std::size_t HttpClient::PendingCount() const {
  return impl->running.size() + impl->ready.size() + impl->delivering.size();
}

bool HttpClient::AnyInFlight() {
  return std::any_of(Clients().begin(), Clients().end(),
                     [](const Waitable* c) { return c->InFlight(); });
}

// Returns false at once, without waiting, when nothing is in flight, so a caller that wants to
// pause must then sleep by itself. True means that the wait was tried, even if it timed out or
// failed. Transfers are moved on only by the next Pump.
bool HttpClient::WaitForActivity(std::chrono::microseconds timeout) {
  std::vector<CURLM*> busy;
  for (const Waitable* c : Clients()) {
    if (c->InFlight()) busy.push_back(c->multi);
  }
  if (busy.empty()) return false;
  // Rounded down to whole milliseconds: 16700 microseconds wait 16 ms, 900 do not wait, and
  // negative values become 0.
  long waitMs = std::max<long>(0, static_cast<long>(timeout.count() / 1000));
  // One client waits in libcurl; the sockets of the others join its wait, and their own
  // time-outs shorten it.
  std::vector<curl_waitfd> others;
  // Starts at 1 because the first client is the one that curl_multi_poll waits on directly.
  for (size_t i = 1; i < busy.size(); ++i) {
    long due = -1;
    // A due time of -1 means that the client has no timer running. With 16 ms to wait and 5 due,
    // the wait becomes 5.
    if (curl_multi_timeout(busy[i], &due) == CURLM_OK && due >= 0) waitMs = std::min(waitMs, due);
    fd_set read, write, error;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&error);
    // Stays -1 when the client has no socket to watch, and the loop below then does nothing.
    int maxFd = -1;
    if (curl_multi_fdset(busy[i], &read, &write, &error, &maxFd) != CURLM_OK) continue;
    for (int fd = 0; fd <= maxFd; ++fd) {
      short events = 0;
      if (FD_ISSET(fd, &read)) events |= CURL_WAIT_POLLIN;
      if (FD_ISSET(fd, &write)) events |= CURL_WAIT_POLLOUT;
      if (FD_ISSET(fd, &error)) events |= CURL_WAIT_POLLPRI;
      if (events) others.push_back({fd, events, 0});
    }
  }
  // Unlike curl_multi_wait, curl_multi_poll also sleeps when there is no socket at all, so a
  // caller does not spin while, say, a host name is being looked up.
  const CURLMcode code =
      curl_multi_poll(busy.front(), others.data(), static_cast<unsigned>(others.size()),
                      static_cast<int>(waitMs), nullptr);
  if (code != CURLM_OK) {
    Log::Warning(std::string("HTTP client: curl_multi_poll: ") + curl_multi_strerror(code));
  }
  return true;
}

}  // namespace engine::net
