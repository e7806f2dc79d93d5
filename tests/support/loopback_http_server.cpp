/*
 * Runs a real HTTP server on the local machine that records what clients send and answers with
 * replies scripted by path. The library's worker threads turn a request into a ReceivedRequest and
 * pass it to Handle, which stores it, picks the reply and may hold it back for a delay or a stall.
 * The test thread scripts replies, waits for requests and releases stalls from outside. One mutex
 * guards the replies, the record and the stop and release state, and one condition variable
 * announces changes to them.
 */
#include "tests/support/loopback_http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>

namespace engine::test_support {

namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values, so the characters are taken as unsigned char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes form text: "a%20b+c" becomes "a b c". A percent sign without two hex digits after it, as
// in "50%" or "%zz", is kept as it stands.
std::string DecodeComponent(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
               HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

// The stored names are already lower case, so lowering the wanted name makes the lookup ignore
// case. An absent header and an empty one both give an empty string.
std::string ReceivedRequest::Header(const std::string& name) const {
  const std::string wanted = Lower(name);
  for (const auto& [key, value] : headers) {
    if (key == wanted) return value;
  }
  return {};
}

LoopbackHttpServer::LoopbackHttpServer(std::chrono::milliseconds maxStall)
    : server(std::make_unique<httplib::Server>()), maxStall(maxStall) {
  // Enough workers that idle keep-alive connections do not hold up new ones.
  server->new_task_queue = [] { return new httplib::ThreadPool(48); };
  // Headers and body go out in separate writes; without this, Nagle and delayed ACKs hold each
  // reply back for tens of milliseconds.
  server->set_tcp_nodelay(true);
  const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
    ReceivedRequest request;
    request.method = in.method;
    request.path = in.path;
    request.target = in.target;
    const size_t question = in.target.find('?');
    if (question != std::string::npos) request.query = in.target.substr(question + 1);
    for (const auto& [name, value] : in.headers) request.headers.emplace_back(Lower(name), value);
    // Sorted by name and then value, so tests can compare headers whatever order they were sent
    // in.
    std::sort(request.headers.begin(), request.headers.end());
    request.body = in.body;
    if (request.Header("Content-Type").starts_with("application/x-www-form-urlencoded")) {
      request.form = DecodeForm(in.body);
    }

    // These defaults stand when the path has no script: status 404, and an empty content type so
    // that no content is set. A scripted reply overwrites both.
    int status = 404;
    ScriptedReply reply;
    reply.contentType.clear();
    Handle(std::move(request), status, reply);
    out.status = status;
    for (const auto& [name, value] : reply.headers) out.set_header(name, value);
    if (!reply.body.empty() || !reply.contentType.empty()) {
      out.set_content(reply.body, reply.contentType);
    }
  };
  server->Get(".*", handler);
  server->Post(".*", handler);
  server->Put(".*", handler);
  server->Delete(".*", handler);
  server->Patch(".*", handler);
  int listening = -1;
  // Setting this callback replaces the library's own, so the defaults are applied by hand. Its
  // other purpose is to catch the socket for the listen call below, as bind_to_any_port returns
  // just the port.
  server->set_socket_options([&listening](socket_t sock) {
    httplib::default_socket_options(sock);
    listening = sock;
  });
  // The system picks a free port, so servers in parallel tests do not collide. On failure the
  // result is not positive, no thread starts, and the destructor has nothing to join.
  port = server->bind_to_any_port("127.0.0.1");
  // The library listens with a backlog of 5, which drops the connections of a burst of
  // requests (the client then retries a second later); listening again widens it.
  if (port > 0 && listening >= 0) ::listen(listening, 256);
  // The socket already listens; connections wait in its backlog until the loop accepts them.
  if (port > 0) {
    thread = std::thread([this] { server->listen_after_bind(); });
    // Stopping a server whose loop has not started yet would leave the loop running for ever:
    // wait (a bounded time) until it runs.
    for (int i = 0; i < 5000 && !server->is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    // Set under the lock, so a worker that has just checked the flag and is about to sleep cannot
    // miss the wake-up. Waking the held replies before stop() matters because the join would
    // otherwise last until their delay or maxStall ran out.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  changed.notify_all();
  server->stop();
  if (thread.joinable()) thread.join();
}

void LoopbackHttpServer::Handle(ReceivedRequest request, int& status, ScriptedReply& reply) {
  std::unique_lock lock(mutex);
  // Looked up before the request is moved into the record, since the move may empty its path.
  const auto found = replies.find(request.path);
  // Recorded and announced before any delay or stall, so a test can wait for a request whose reply
  // is still held back. Requests for unscripted paths are recorded too.
  received.push_back(std::move(request));
  changed.notify_all();
  if (found == replies.end()) return;
  // Copied, because the waits below release the lock and SetReply may replace the entry meanwhile.
  reply = found->second;
  status = reply.status;
  if (reply.delay.count() > 0) {
    // Other requests also notify this condition variable. The predicate sends the wait back to
    // sleep, so only the full delay or a stop ends it.
    changed.wait_for(lock, reply.delay, [this] { return stopping; });
  }
  if (reply.stall) {
    // Read after the delay, so a release made earlier does not count. A stall that begins at
    // generation 3 lasts until the number changes, the server stops or maxStall has passed.
    const unsigned generation = releaseGeneration;
    changed.wait_for(lock, maxStall, [&] { return stopping || releaseGeneration != generation; });
  }
}

std::string LoopbackHttpServer::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(port);
}

std::string LoopbackHttpServer::Url(const std::string& path) const { return BaseUrl() + path; }

// Affects requests handled from now on; one already waiting in Handle keeps the reply it copied.
void LoopbackHttpServer::SetReply(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(mutex);
  replies[path] = std::move(reply);
}

// Raising a number instead of setting a flag frees the replies stalled now and needs no reset, so
// a later request can stall again.
void LoopbackHttpServer::ReleaseStalled() {
  {
    std::lock_guard lock(mutex);
    ++releaseGeneration;
  }
  changed.notify_all();
}

std::vector<ReceivedRequest> LoopbackHttpServer::Received() const {
  std::lock_guard lock(mutex);
  return received;
}

std::size_t LoopbackHttpServer::ReceivedCount() const {
  std::lock_guard lock(mutex);
  return received.size();
}

// The count is a total since the server started, not a number of further requests: with two
// recorded, waiting for 3 returns after one more. The result is false if the time runs out first.
bool LoopbackHttpServer::WaitForRequests(std::size_t count,
                                         std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex);
  return changed.wait_for(lock, timeout, [&] { return received.size() >= count; });
}

// Splits first and decodes afterwards, so an encoded "&" or "=" stays inside its value.
// "a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c, x=y): empty items are dropped, and only the
// first "=" separates.
std::vector<NameValue> LoopbackHttpServer::DecodeForm(const std::string& text) {
  std::vector<NameValue> pairs;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view item(text.data() + start, end - start);
    if (!item.empty()) {
      const size_t equals = item.find('=');
      if (equals == std::string_view::npos) {
        pairs.emplace_back(DecodeComponent(item), std::string());
      } else {
        pairs.emplace_back(DecodeComponent(item.substr(0, equals)),
                           DecodeComponent(item.substr(equals + 1)));
      }
    }
    // After the last item end equals the text's size, so start moves past it and the loop stops.
    start = end + 1;
  }
  return pairs;
}

}  // namespace engine::test_support
