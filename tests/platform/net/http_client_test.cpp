/*
 * Drives HttpClient over real loopback sockets: a scripted HTTP server for ordinary exchanges, raw
 * TCP peers for exact bytes and handshakes that never end, and a TLS server whose certificate has
 * no trusted issuer. A request goes in through Send and its callback comes out of a later Pump, so
 * the tests pump in loops with a deadline and then compare the collected results with what the
 * server received. Replies that must not come yet are stalled and released by hand. The count of
 * libcurl multi handles belongs to the whole process, so it is compared with its value at the
 * start of a test.
 */
#include "platform/net/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <thread>

#include "tests/support/loopback_http_server.h"

namespace {
// The libcurl multi handles made in this process: this program's curl_multi_init comes before
// libcurl's, counts, and hands the call on.
std::atomic<int> multisMade{0};
}  // namespace

extern "C" CURLM* curl_multi_init(void) {
  using Make = CURLM* (*)();
  // RTLD_NEXT finds the next definition of the name in the search order, which is libcurl's;
  // calling curl_multi_init by name would come back here and recurse without end. The static is
  // looked up once, on the first call.
  static const auto real = reinterpret_cast<Make>(dlsym(RTLD_NEXT, "curl_multi_init"));
  ++multisMade;
  return real();
}

namespace engine::net {

// Lets failed expectations name the state instead of dumping its bytes.
void PrintTo(HttpRequestState state, std::ostream* out) { *out << ToString(state); }

namespace {

using namespace std::chrono_literals;
using test_support::LoopbackHttpServer;
using test_support::ScriptedReply;

// Pumps the client the way the frame loop does, about once a millisecond, until done() holds.
// Bounded: gives up after the limit.
bool PumpUntil(HttpClient& client, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so one that already holds returns true without a
  // Pump, and a result delivered by the last Pump still counts even if the limit ran out during
  // the sleep.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.Pump();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// For showing that nothing more happens: there is no condition to wait for, so a fixed number of
// pumps has to do.
void PumpFrames(HttpClient& client, int frames) {
  for (int i = 0; i < frames; ++i) {
    client.Pump();
    std::this_thread::sleep_for(1ms);
  }
}

// A TCP socket on 127.0.0.1 that listens and, unless told to serve, never accepts: the kernel
// completes the TCP handshake, and then nobody says anything. ServeOnce answers one connection
// with the given bytes and keeps the request head it read, as it came on the wire.
class RawPeer {
 public:
  // The zeroed address asks for port 0, which lets the kernel pick a free one; getsockname reads
  // it back once bind has chosen it. If a step fails, port stays 0, and tests that depend on the
  // peer check for that first.
  explicit RawPeer(int backlog = 16) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port = ntohs(address.sin_port);
  }
  ~RawPeer() {
    // The thread uses the listening socket, so it is joined before that is closed; destroying a
    // joinable std::thread would also end the process. The join is bounded, as the thread's polls
    // give up after 5 s without traffic.
    if (server.joinable()) server.join();
    for (int filler : fillers) close(filler);
    if (fd >= 0) close(fd);
  }

  // Connects until the accept queue is full, so that the kernel drops the next connection's SYN
  // and that connect never completes. False when no connect stayed pending.
  bool FillBacklog() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    for (int i = 0; i < 8; ++i) {
      const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (filler < 0) return false;
      // Recorded before the connect, so the destructor closes the socket whatever comes of it, and
      // a pending connect stays pending until then.
      fillers.push_back(filler);
      connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
      pollfd writable{filler, POLLOUT, 0};
      // A non-blocking connect returns at once and its socket turns writable when the attempt is
      // decided. Nothing within 100 ms means that the handshake is still unanswered, so the queue
      // is full. With eight tries the search takes under a second or so.
      if (poll(&writable, 1, 100) == 0) return true;
    }
    return false;
  }

  std::string Url(const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + "/";
  }

  void ServeOnce(std::string reply) {
    // The thread owns the reply's bytes but only borrows this peer, which the join in the
    // destructor keeps alive long enough. A second call needs a Head() in between, as assigning to
    // a joinable std::thread ends the process.
    server = std::thread([this, reply = std::move(reply)] {
      pollfd waiting{fd, POLLIN, 0};
      if (poll(&waiting, 1, 5000) != 1) return;
      const int connection = accept(fd, nullptr, nullptr);
      if (connection < 0) return;
      std::string text;
      char chunk[4096];
      pollfd readable{connection, POLLIN, 0};
      // A request head may arrive in several pieces, so reading goes on until the blank line that
      // ends it; a closed connection or 5 s of silence ends the loop as well.
      while (text.find("\r\n\r\n") == std::string::npos && poll(&readable, 1, 5000) == 1) {
        const ssize_t got = recv(connection, chunk, sizeof(chunk), 0);
        if (got <= 0) break;
        text.append(chunk, static_cast<size_t>(got));
      }
      // The two extra characters keep the line end of the last header, so a test can match it like
      // the others: in "A: 1\r\n\r\n" the blank line is found at 4 and six characters are kept.
      head = text.substr(0, text.find("\r\n\r\n") + 2);
      // MSG_NOSIGNAL turns a write to a client that has already gone into an error return; the
      // SIGPIPE raised otherwise would end the test program.
      send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(connection);
    });
  }

  // The request head, once the peer has answered.
  const std::string& Head() {
    // The join waits for the answer and also orders the thread's write of head before this read,
    // so head needs no lock. Called before the request is sent, it would hold up the very thread
    // that has to send it.
    if (server.joinable()) server.join();
    return head;
  }

  int port = 0;

 private:
  int fd = -1;
  std::vector<int> fillers;
  std::thread server;
  std::string head;
};

// A loopback port on which nothing listens.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // The kernel picks a free port for the bind. The socket never listens and is closed before the
  // number is returned, so a connect to it is refused rather than left waiting.
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// Members are destroyed in reverse order, so the client goes before the server that its requests
// are addressed to.
class HttpClientTest : public ::testing::Test {
 protected:
  HttpClient::Callback Record() {
    // Stores a copy of the result, so tests can look at it after the callback has returned. The
    // callback holds a pointer to the fixture and must not run after it.
    return [this](const HttpResult& result) { results.push_back(result); };
  }

  // Sends one request and pumps until its callback ran.
  HttpResult Exchange(HttpRequestSpec spec) {
    // Counted before Send, so earlier results do not satisfy the wait. Meant for one request at a
    // time: with others pending, the last result could belong to one of them.
    const size_t before = results.size();
    client.Send(std::move(spec), Record());
    EXPECT_TRUE(PumpUntil(client, [&] { return results.size() > before; }));
    // An expectation does not leave the function, so after a timeout a blank result is returned
    // instead of reading the back of a vector that may be empty.
    return results.size() > before ? results.back() : HttpResult{};
  }

  ScriptedReply Reply(int status, std::string body = {}) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
  }

  LoopbackHttpServer server;
  HttpClient client;
  std::vector<HttpResult> results;
};

TEST_F(HttpClientTest, FormPostPutsFieldsOnTheWireInTheOrderHeld) {
  // A field without a value (nullopt) is left out altogether, while an empty string still goes out
  // as "empty=". The note field holds the characters that would break the form if sent bare: & and
  // = would split it, and + would be read back as a space.
  server.SetReply("/api/charge/create/", Reply(200, "{\"code\":0}"));
  const HttpResult result = Exchange(HttpRequestSpec::PostForm(server.Url("/api/charge/create/"),
                                                               {{"name", "paypal"},
                                                                {"charge_id", "1"},
                                                                {"gone", std::nullopt},
                                                                {"note", "a b&c=d+e/\xE6\xB0\xB4"},
                                                                {"empty", ""},
                                                                {"timestamp", "1700000000"},
                                                                {"signature", "ab12"}}));

  EXPECT_EQ(result.state, HttpRequestState::FINISHED);
  EXPECT_EQ(result.body, "{\"code\":0}");
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/api/charge/create/");
  EXPECT_EQ(received[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(received[0].body,
            "name=paypal&charge_id=1&note=a%20b%26c%3Dd%2Be%2F%E6%B0%B4&empty="
            "&timestamp=1700000000&signature=ab12");
  const std::vector<std::pair<std::string, std::string>> form = {
      {"name", "paypal"}, {"charge_id", "1"},          {"note", "a b&c=d+e/\xE6\xB0\xB4"},
      {"empty", ""},      {"timestamp", "1700000000"}, {"signature", "ab12"}};
  // The form as the server decoded it must equal the fields sent, less the missing one, so the
  // escaping loses nothing on the way.
  EXPECT_EQ(received[0].form, form);
  // libcurl can add Expect: 100-continue to a POST and hold the body back for the interim answer;
  // no such header may go out.
  EXPECT_EQ(received[0].Header("Expect"), "");
}

TEST_F(HttpClientTest, RawPostSendsTheBytesWithTheirContentType) {
  server.SetReply("/raw", Reply(200));
  // The length is given because a constructor that reads a C string would stop at the zero byte: 9
  // characters of JSON, the zero and "tail" make 14.
  const std::string body("{\"a\":\"1\"}\0tail", 14);
  Exchange(HttpRequestSpec::PostRaw(server.Url("/raw"), "application/json", body));

  HttpRequestSpec overridden =
      HttpRequestSpec::PostRaw(server.Url("/raw"), "application/json", "x");
  // Written in lower case, so the match with the body's own Content-Type has to ignore case.
  overridden.headers = {{"content-type", "text/plain; charset=utf-8"}};
  Exchange(std::move(overridden));

  Exchange(HttpRequestSpec::PostRaw(server.Url("/raw"), "", "untyped"));

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].body, body);
  EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
  EXPECT_TRUE(received[0].form.empty());
  // A Content-Type from the caller replaces the body's own; only one goes out.
  int typeHeaders = 0;
  // Header() gives a single value and could hide a duplicate, so the entries themselves are
  // counted, each match adding 1.
  for (const auto& [name, value] : received[1].headers) typeHeaders += name == "content-type";
  EXPECT_EQ(typeHeaders, 1);
  EXPECT_EQ(received[1].Header("Content-Type"), "text/plain; charset=utf-8");
  // No content type means none at all, not libcurl's form default.
  EXPECT_EQ(received[2].body, "untyped");
  EXPECT_EQ(received[2].Header("Content-Type"), "");
}

TEST_F(HttpClientTest, GetSendsTheQueryStringAsGivenAndNoBody) {
  server.SetReply("/api/v1/client/orders/query", Reply(200, "{\"status\":1}"));
  // The %26 shows that the query is passed on untouched: decoded it would become a separator, and
  // escaped again it would read %2526.
  const std::string query = "signature=9f&app_key=k&order_no=A%26B&pay_status=3&timestamp=17";
  const HttpResult result =
      Exchange(HttpRequestSpec::Get(server.Url("/api/v1/client/orders/query?" + query)));

  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.body, "{\"status\":1}");
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].path, "/api/v1/client/orders/query");
  EXPECT_EQ(received[0].query, query);
  EXPECT_EQ(received[0].body, "");
  EXPECT_EQ(received[0].Header("Content-Type"), "");
}

TEST_F(HttpClientTest, RequestHeadersGoOutInTheOrderGivenEmptyOnesIncluded) {
  // A raw peer keeps the request head byte for byte, so the order of the headers can be compared
  // as text. The blank one needs care with libcurl, which takes "Name:" with nothing after it as
  // an order to leave the header out and wants "Name;" to send it empty.
  RawPeer peer;
  peer.ServeOnce("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  HttpRequestSpec spec = HttpRequestSpec::PostForm(peer.Url(), {{"a", "1"}});
  spec.headers = {
      {"UnityVer", "2021.3.1f1"}, {"AppVer", "1.0.4"}, {"AppPlatform", "Android"}, {"X-Blank", ""}};
  EXPECT_EQ(Exchange(std::move(spec)).state, HttpRequestState::FINISHED);

  // One search text spans all the lines, so they must follow each other directly and in this
  // order; searching for each header alone would pass in any order. The leading line end ties the
  // match to the start of a line.
  EXPECT_NE(peer.Head().find("\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "UnityVer: 2021.3.1f1\r\nAppVer: 1.0.4\r\nAppPlatform: Android\r\n"
                             "X-Blank:\r\n"),
            std::string::npos)
      << peer.Head();
}

TEST_F(HttpClientTest, TheReasonPhraseIsTheOneOnTheWire) {
  struct Case {
    std::string reply;
    int status;
    const char* reason;
    size_t headers;
  };
  // The phrase is read from the status line, not looked up by code, so a 404 without one stays
  // empty. In the last row a new status line starts the headers afresh: two remain, X-Final and
  // Content-Length, where three would mean that X-Interim was kept.
  const Case cases[] = {
      {"HTTP/1.1 200 Fine Thanks\r\nContent-Length: 2\r\n\r\nok", 200, "Fine Thanks", 1},
      {"HTTP/1.0 404 \r\nContent-Length: 0\r\n\r\n", 404, "", 1},
      // An interim answer leaves nothing of itself behind.
      {"HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n"
       "HTTP/1.1 500 Gone Wrong\r\nX-Final: 1\r\nContent-Length: 0\r\n\r\n",
       500, "Gone Wrong", 2},
  };
  for (const Case& c : cases) {
    // A peer answers a single connection, so each case gets its own.
    RawPeer peer;
    peer.ServeOnce(c.reply);
    const HttpResult result = Exchange(HttpRequestSpec::PostRaw(peer.Url(), "text/plain", "x"));
    EXPECT_EQ(result.state, HttpRequestState::FINISHED) << result.error;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.headers.size(), c.headers) << c.reply;
    EXPECT_EQ(result.Header("X-Interim"), std::nullopt);
  }
}

TEST_F(HttpClientTest, StatusSetsSuccessFlagAndReasonPhrase) {
  struct Case {
    int status;
    bool success;
    const char* reason;
    const char* body;
  };
  // Success covers the 2xx rows and 304. A redirect is handed to the caller as it came, with its
  // own body.
  const Case cases[] = {
      {200, true, "OK", "fine"},
      {201, true, "Created", "made"},
      {204, true, "No Content", ""},
      {304, true, "Not Modified", ""},
      {301, false, "Moved Permanently", "moved"},  // not followed
      {404, false, "Not Found", "missing"},
      {500, false, "Internal Server Error", "broken"},
      {503, false, "Service Unavailable", "later"},
  };
  // The requests run together and may end in any order, so the id leads from a result back to its
  // row. Callbacks wait for a Pump, so each id is on record before its result can arrive.
  std::map<HttpRequestId, const Case*> sent;
  for (const Case& c : cases) {
    const std::string path = "/status/" + std::to_string(c.status);
    server.SetReply(path, Reply(c.status, c.body));
    sent[client.Send(HttpRequestSpec::Get(server.Url(path)), Record())] = &c;
  }
  ASSERT_TRUE(PumpUntil(client, [&] { return results.size() == sent.size(); }));

  for (const HttpResult& result : results) {
    const Case& c = *sent.at(result.id);
    // An error status is still a finished exchange: state and error speak of the transfer, success
    // and status of the server's answer.
    EXPECT_EQ(result.state, HttpRequestState::FINISHED) << c.status;
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.success, c.success) << c.status;
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(result.body, c.body) << c.status;
    EXPECT_EQ(result.error, "");
  }
}

TEST_F(HttpClientTest, ResponseHeadersAndBodyTextReachTheCallback) {
  ScriptedReply reply = Reply(200, "caf\xC3\xA9 \xE6\xB0\xB4");
  reply.contentType = "application/json; charset=utf-8";
  reply.headers = {{"X-Trace", "t-42"}};
  server.SetReply("/text", reply);
  // 3 << 20 is 3,145,728 bytes, far more than libcurl hands over in one write callback, so the
  // body has to be put together from many pieces in their order.
  server.SetReply("/big", Reply(200, std::string(3 << 20, 'z')));

  const HttpResult text = Exchange(HttpRequestSpec::Get(server.Url("/text")));
  EXPECT_EQ(text.body, "caf\xC3\xA9 \xE6\xB0\xB4");
  EXPECT_EQ(text.Header("x-trace"), "t-42");
  EXPECT_EQ(text.Header("CONTENT-TYPE"), "application/json; charset=utf-8");
  // Bytes are counted, not characters: caf is 3, the accented letter 2, the space 1 and the last
  // sign 3, which makes 9 for six characters.
  EXPECT_EQ(text.Header("Content-Length"), "9");
  // A header that did not come is nullopt, which keeps it apart from one that came empty.
  EXPECT_EQ(text.Header("X-Absent"), std::nullopt);

  const HttpResult big = Exchange(HttpRequestSpec::Get(server.Url("/big")));
  EXPECT_EQ(big.body.size(), 3u << 20);
  EXPECT_EQ(big.body.find_first_not_of('z'), std::string::npos);
}

TEST_F(HttpClientTest, AnEmptyBodyFinishesWithEmptyText) {
  server.SetReply("/empty", Reply(200));
  // The only field has no value and is dropped, so this is a POST with nothing in its body,
  // answered with nothing either.
  const HttpResult result =
      Exchange(HttpRequestSpec::PostForm(server.Url("/empty"), {{"a", std::nullopt}}));
  EXPECT_EQ(result.state, HttpRequestState::FINISHED);
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, "");
  EXPECT_EQ(server.Received().at(0).body, "");
}

TEST_F(HttpClientTest, AStalledReplyPastTheTimeoutEndsTimedOut) {
  ScriptedReply stalled;
  stalled.stall = true;
  server.SetReply("/stall", stalled);
  server.SetReply("/ok", Reply(200, "ok"));

  for (const bool warmConnection : {false, true}) {
    SCOPED_TRACE(warmConnection ? "on a reused connection" : "on a new connection");
    // Open connections belong to a client, so each round takes a new one: the first round must
    // connect, while the second can reuse the connection left by its /ok request.
    HttpClient fresh;
    std::vector<HttpResult> got;
    const auto record = [&](const HttpResult& result) { got.push_back(result); };
    if (warmConnection) {
      fresh.Send(HttpRequestSpec::Get(server.Url("/ok")), record);
      ASSERT_TRUE(PumpUntil(fresh, [&] { return got.size() == 1; }));
      ASSERT_EQ(got[0].state, HttpRequestState::FINISHED);
      got.clear();
    }
    HttpRequestSpec spec = HttpRequestSpec::Get(server.Url("/stall"));
    // The connect limit is the shorter of the two on purpose. Once the connection stands it must
    // no longer count, or the request would end at 250 ms with the wrong state.
    spec.timeout = 300ms;
    spec.connectTimeout = 250ms;
    const auto start = std::chrono::steady_clock::now();
    fresh.Send(std::move(spec), record);
    ASSERT_TRUE(PumpUntil(
        fresh, [&] { return !got.empty(); }, 5s));
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(got[0].state, HttpRequestState::TIMED_OUT);
    EXPECT_FALSE(got[0].success);
    EXPECT_EQ(got[0].status, 0);
    EXPECT_EQ(got[0].body, "");
    EXPECT_NE(got[0].error, "");
    // A little under 300 ms, to allow for timer rounding, yet above 250 ms, so an end by the
    // connect limit would show.
    EXPECT_GE(elapsed, 290ms);
  }
  server.ReleaseStalled();
}

// An unfinished TLS handshake counts as connecting. The first row ends by its connect limit of 300
// ms, long before its 5 s; the second has no connect limit to end it first, so the overall 300 ms
// does, still as a connection timeout. The third is connected at once, outlives its 200 ms connect
// limit and times out at 300 ms waiting for the reply.
TEST_F(HttpClientTest, TimeoutsBeforeTheServerIsReachedAreConnectionTimeouts) {
  RawPeer silent;
  ASSERT_NE(silent.port, 0);
  const std::string host = "127.0.0.1:" + std::to_string(silent.port);
  struct Case {
    std::string url;
    std::chrono::milliseconds timeout;
    std::chrono::milliseconds connectTimeout;
    HttpRequestState state;
  };
  // TCP connects at once; an https request then waits in its TLS handshake, a plain one for a
  // reply that never comes.
  const Case cases[] = {
      {"https://" + host + "/", 5s, 300ms, HttpRequestState::CONNECTION_TIMED_OUT},
      {"https://" + host + "/", 300ms, 0ms, HttpRequestState::CONNECTION_TIMED_OUT},
      {"http://" + host + "/", 300ms, 200ms, HttpRequestState::TIMED_OUT},
  };
  std::map<HttpRequestId, const Case*> sent;
  for (const Case& c : cases) {
    HttpRequestSpec spec = HttpRequestSpec::Get(c.url);
    spec.timeout = c.timeout;
    spec.connectTimeout = c.connectTimeout;
    sent[client.Send(std::move(spec), Record())] = &c;
  }
  ASSERT_TRUE(PumpUntil(
      client, [&] { return results.size() == sent.size(); }, 5s));
  for (const HttpResult& result : results) {
    const Case& c = *sent.at(result.id);
    EXPECT_EQ(result.state, c.state) << c.url << " " << c.timeout.count() << " ms";
    EXPECT_FALSE(result.success);
    EXPECT_NE(result.error, "");
  }
}

TEST_F(HttpClientTest, AConnectThatNeverCompletesIsAConnectionTimeout) {
  // A backlog of 0 keeps the accept queue as short as the kernel allows, so a few connects fill
  // it.
  RawPeer full(0);
  ASSERT_NE(full.port, 0);
  if (!full.FillBacklog()) GTEST_SKIP() << "this kernel accepted every connect";
  for (const auto connectTimeout : {300ms, 0ms}) {
    HttpRequestSpec spec = HttpRequestSpec::Get(full.Url());
    // Exactly one of the two limits is short in each round, so both end after about 300 ms, one by
    // the connect limit and one by the overall limit, and must report the same state.
    spec.timeout = connectTimeout.count() ? 5000ms : 300ms;
    spec.connectTimeout = connectTimeout;
    const HttpResult result = Exchange(std::move(spec));
    EXPECT_EQ(result.state, HttpRequestState::CONNECTION_TIMED_OUT) << result.error;
  }
}

TEST_F(HttpClientTest, AClosedPortEndsInError) {
  const HttpResult result =
      Exchange(HttpRequestSpec::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/api/x"));
  // A refused connect is an answer, so it is an error and not a connection timeout; with no
  // response read, the status stays 0.
  EXPECT_EQ(result.state, HttpRequestState::ERROR);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.error, "");
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentEndInErrorOnALaterPump) {
  HttpRequestSpec getWithBody = HttpRequestSpec::Get(server.Url("/x"));
  // A GET that carries a form contradicts itself. Its URL is good, so the server would notice if
  // it were sent with the form dropped.
  getWithBody.form = {{"a", "1"}};
  const HttpRequestSpec specs[] = {
      HttpRequestSpec::Get(""),
      HttpRequestSpec::Get("ftp://127.0.0.1/file"),
      HttpRequestSpec::Get("file:///etc/hostname"),
      HttpRequestSpec::Get("http://bad host/"),
      getWithBody,
  };
  // Send does not report a bad request by calling back at once. The error waits for a Pump like
  // other results, so a caller's callback cannot run while the caller is still inside Send.
  for (const HttpRequestSpec& spec : specs) client.Send(spec, Record());
  EXPECT_TRUE(results.empty()) << "a callback ran inside Send";

  ASSERT_TRUE(PumpUntil(client, [&] { return results.size() == std::size(specs); }));
  for (const HttpResult& result : results) {
    EXPECT_EQ(result.state, HttpRequestState::ERROR) << result.error;
    EXPECT_NE(result.error, "");
  }
  EXPECT_EQ(server.ReceivedCount(), 0u);
}

TEST_F(HttpClientTest, AbortEndsARequestOnceWithAborted) {
  ScriptedReply stalled;
  stalled.stall = true;
  server.SetReply("/stall", stalled);
  const HttpRequestId id = client.Send(HttpRequestSpec::Get(server.Url("/stall")), Record());
  // Waiting until the server has seen the request makes sure that the abort meets one in transit,
  // not one that never left.
  ASSERT_TRUE(PumpUntil(client, [&] { return server.ReceivedCount() == 1; }));

  EXPECT_TRUE(client.Abort(id));
  EXPECT_TRUE(results.empty()) << "a callback ran inside Abort";
  // A request stays pending until its callback has run, not just until its outcome is settled.
  EXPECT_TRUE(client.IsPending(id));
  EXPECT_TRUE(client.Abort(id));  // still waiting for its callback: stays aborted
  client.Pump();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].id, id);
  EXPECT_EQ(results[0].state, HttpRequestState::ABORTED);
  EXPECT_FALSE(results[0].success);
  EXPECT_FALSE(client.IsPending(id));

  server.ReleaseStalled();
  // The server may now answer the aborted request; thirty frames give that late reply time to
  // cause a second callback, which must not come.
  PumpFrames(client, 30);
  EXPECT_EQ(results.size(), 1u);
  // Once the callback has run, the id is no longer known, and Abort answers false as it does for a
  // number that was never handed out.
  EXPECT_FALSE(client.Abort(id));
  EXPECT_FALSE(client.Abort(id + 100));
}

TEST_F(HttpClientTest, AbortAfterTheResponseArrivedButBeforeItsCallbackStillAborts) {
  // The reply is held until the request has been seen, so no Pump before the release can read
  // it and queue its callback.
  ScriptedReply held = Reply(200, "ok");
  held.stall = true;
  server.SetReply("/ok", held);
  const HttpRequestId id = client.Send(HttpRequestSpec::Get(server.Url("/ok")), Record());
  ASSERT_TRUE(PumpUntil(client, [&] { return server.ReceivedCount() == 1; }));
  server.ReleaseStalled();
  // Gives the released reply time to reach the socket's buffer, so that the single Pump below
  // finds it complete.
  std::this_thread::sleep_for(100ms);
  client.Pump();  // libcurl reads the reply here; its callback is for the next Pump
  EXPECT_TRUE(results.empty());

  EXPECT_TRUE(client.Abort(id));
  client.Pump();
  ASSERT_EQ(results.size(), 1u);
  // The reply was already read, but the abort wins: the text and status collected so far are
  // dropped, not delivered under the aborted state.
  EXPECT_EQ(results[0].state, HttpRequestState::ABORTED);
  EXPECT_EQ(results[0].body, "");
  EXPECT_EQ(results[0].status, 0);
}

TEST_F(HttpClientTest, AbortAllEndsEveryPendingRequest) {
  ScriptedReply stalled;
  stalled.stall = true;
  server.SetReply("/stall", stalled);
  std::vector<HttpRequestId> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(client.Send(HttpRequestSpec::Get(server.Url("/stall")), Record()));
  }
  ASSERT_TRUE(PumpUntil(client, [&] { return server.ReceivedCount() == 4; }));
  // This one waits for its callback with an error already set, beside four still in transit;
  // AbortAll must turn its outcome into aborted as well.
  ids.push_back(client.Send(HttpRequestSpec::Get(""), Record()));  // already ended in error
  ASSERT_TRUE(results.empty());

  client.AbortAll();
  // AbortAll runs no callbacks itself, so the five requests still count as pending until the next
  // Pump.
  EXPECT_EQ(client.PendingCount(), ids.size());
  client.Pump();
  ASSERT_EQ(results.size(), ids.size());
  std::vector<HttpRequestId> ended;
  for (const HttpResult& result : results) {
    ended.push_back(result.id);
    EXPECT_EQ(result.state, HttpRequestState::ABORTED);
  }
  // Callbacks may come in any order, so the ended ids are sorted. The ids sent are compared as
  // they are, which relies on Send handing out rising numbers.
  std::sort(ended.begin(), ended.end());
  EXPECT_EQ(ended, ids);
  EXPECT_EQ(client.PendingCount(), 0u);
  server.ReleaseStalled();
}

TEST_F(HttpClientTest, CallbacksRunOnlyFromPumpOnTheMainThread) {
  server.SetReply("/a", Reply(200, "a"));
  server.SetReply("/b", Reply(500, "b"));
  const std::thread::id mainThread = std::this_thread::get_id();
  bool insidePump = false;
  int calls = 0;
  // The flag is up only while Pump runs, so a callback from Send, from another thread or between
  // frames would be caught by one of the two checks.
  const auto check = [&](const HttpResult&) {
    ++calls;
    EXPECT_TRUE(insidePump);
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
  };
  for (const char* path : {"/a", "/b", "/missing"}) {
    client.Send(HttpRequestSpec::Get(server.Url(path)), check);
  }
  client.Send(HttpRequestSpec::Get(""), check);
  EXPECT_EQ(calls, 0);

  // Give the server time to answer everything while nobody pumps: nothing may arrive on its own.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(calls, 0);
  // A loop of its own instead of PumpUntil, because the flag has to be raised and lowered right
  // around each Pump.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (calls < 4 && std::chrono::steady_clock::now() < deadline) {
    insidePump = true;
    client.Pump();
    insidePump = false;
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(calls, 4);
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequestAndAbortAnother) {
  server.SetReply("/step", Reply(200, "step"));
  ScriptedReply stalled;
  stalled.stall = true;
  server.SetReply("/stall", stalled);

  std::vector<std::string> log;
  const HttpRequestId stuck = client.Send(
      HttpRequestSpec::Get(server.Url("/stall")),
      [&](const HttpResult& result) { log.push_back(std::string(ToString(result.state))); });
  // Held in a std::function so that the lambda can name itself; it is captured by reference and
  // has to outlive the requests that use it. The log grows to 1 and 2, each time sending again,
  // and at 3 the stuck request is aborted, whose own callback adds the fourth entry. Pump must
  // therefore bear requests being added and ended while it delivers.
  std::function<void(const HttpResult&)> step = [&](const HttpResult& result) {
    log.push_back(result.body);
    if (log.size() < 3) {
      client.Send(HttpRequestSpec::Get(server.Url("/step")), step);
    } else {
      EXPECT_TRUE(client.Abort(stuck));
    }
  };
  client.Send(HttpRequestSpec::Get(server.Url("/step")), step);

  ASSERT_TRUE(PumpUntil(client, [&] { return log.size() == 4; }));
  EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "step", "Aborted"}));
  server.ReleaseStalled();
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
  constexpr int kPaths = 8;
  constexpr int kRequests = 48;
  for (int p = 0; p < kPaths; ++p) {
    ScriptedReply reply = Reply(200 + p % 2, "reply-" + std::to_string(p));
    // Delays run from 0 to 35 ms, so later requests can overtake earlier ones, and a reply matched
    // by order instead of by request would show.
    reply.delay = std::chrono::milliseconds(5 * p);
    server.SetReply("/many/" + std::to_string(p), reply);
  }
  // 48 requests over 8 paths make 6 for each; the text and status of a reply tell which path it
  // came from.
  std::map<HttpRequestId, int> pathOf;
  for (int i = 0; i < kRequests; ++i) {
    const int p = i % kPaths;
    HttpRequestSpec spec = HttpRequestSpec::PostForm(server.Url("/many/" + std::to_string(p)),
                                                     {{"i", std::to_string(i)}});
    pathOf[client.Send(std::move(spec), Record())] = p;
  }
  // Nothing has been pumped yet, so the full number is still pending.
  EXPECT_EQ(client.PendingCount(), static_cast<size_t>(kRequests));
  ASSERT_TRUE(PumpUntil(client, [&] { return results.size() == kRequests; }));

  for (const HttpResult& result : results) {
    const int p = pathOf.at(result.id);
    EXPECT_EQ(result.state, HttpRequestState::FINISHED);
    EXPECT_EQ(result.status, 200 + p % 2);
    EXPECT_EQ(result.body, "reply-" + std::to_string(p));
  }
  EXPECT_EQ(server.ReceivedCount(), static_cast<size_t>(kRequests));
  EXPECT_EQ(client.PendingCount(), 0u);
}

// A TLS server on 127.0.0.1 with a certificate of its own making, which no one trusts.
class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now, so that its dates give no ground for refusal
    // and only the missing trust is left.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed. The signature
    // covers the fields set above, so signing comes last.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    server = std::make_unique<httplib::SSLServer>(cert, key);
    // The server's TLS context holds references of its own to the certificate and the key, so
    // these can be given up here.
    X509_free(cert);
    EVP_PKEY_free(key);
    server->Get(".*", [this](const httplib::Request&, httplib::Response& out) {
      ++served;
      out.set_content("secret", "text/plain");
    });
    // Bound before the thread starts, so the port is known when the constructor returns and a
    // client can connect without waiting for the thread. If the bind fails, no thread is started.
    port = server->bind_to_any_port("127.0.0.1");
    if (port > 0) thread = std::thread([this] { server->listen_after_bind(); });
  }
  ~SelfSignedTlsServer() {
    // Stopping makes listen_after_bind return; without it the join would wait for good.
    server->stop();
    if (thread.joinable()) thread.join();
  }

  std::unique_ptr<httplib::SSLServer> server;
  std::thread thread;
  int port = -1;
  // Raised on the server's threads and read by the test, hence atomic.
  std::atomic<int> served{0};
};

TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
  SelfSignedTlsServer tls;
  ASSERT_TRUE(tls.server->is_valid());
  ASSERT_GT(tls.port, 0);
  const HttpResult result =
      Exchange(HttpRequestSpec::Get("https://127.0.0.1:" + std::to_string(tls.port) + "/"));
  EXPECT_EQ(result.state, HttpRequestState::ERROR);
  // Other failures end in the same state, a refused connect for instance, so the message has to
  // show that the certificate was the reason.
  EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
  EXPECT_EQ(result.body, "");
  // The refusal comes during the handshake, before the request is sent, so the handler never ran.
  EXPECT_EQ(tls.served, 0);
}

TEST(HttpClientLifetimeTest, DestroyingTheClientDropsWhatIsPending) {
  LoopbackHttpServer server;
  ScriptedReply stalled;
  stalled.stall = true;
  server.SetReply("/stall", stalled);
  int calls = 0;
  {
    HttpClient client;
    for (int i = 0; i < 3; ++i) {
      client.Send(HttpRequestSpec::Get(server.Url("/stall")), [&](const HttpResult&) { ++calls; });
    }
    ASSERT_TRUE(PumpUntil(client, [&] { return server.ReceivedCount() == 3; }));
    // Besides the three in transit, one request has already failed and only waits for its
    // callback; that callback is dropped too.
    client.Send(HttpRequestSpec::Get(""), [&](const HttpResult&) { ++calls; });
  }
  // Destroying the client is silent: unlike AbortAll, it leaves no aborted results to deliver, so
  // callbacks need not fear running after their owner is gone.
  EXPECT_EQ(calls, 0);
  server.ReleaseStalled();
}

// A run that sends nothing (a screenshot, most headless runs) never starts libcurl nor the TLS
// library it brings up; a client starts it with its first request, once.
TEST(HttpClientLifetimeTest, LibcurlStartsWithTheFirstRequestNotWithTheClient) {
  // Earlier tests in the same process may have made handles already, so only the difference
  // counts.
  const int before = multisMade;
  {
    HttpClient idle;
    idle.Pump();
    idle.AbortAll();
    EXPECT_EQ(idle.PendingCount(), 0u);
    EXPECT_FALSE(HttpClient::AnyInFlight());
    // With nothing in transit the wait must return at once; the hour makes a wait that really
    // sleeps impossible to miss.
    EXPECT_FALSE(HttpClient::WaitForActivity(std::chrono::hours(1)));
  }
  EXPECT_EQ(multisMade, before);

  LoopbackHttpServer server;
  ScriptedReply reply;
  reply.body = "ok";
  server.SetReply("/a", reply);
  HttpClient client;
  std::vector<HttpResult> results;
  for (int i = 0; i < 2; ++i) {
    client.Send(HttpRequestSpec::Get(server.Url("/a")),
                [&](const HttpResult& r) { results.push_back(r); });
  }
  ASSERT_TRUE(PumpUntil(client, [&] { return results.size() == 2; }));
  for (const HttpResult& r : results) {
    EXPECT_EQ(r.state, HttpRequestState::FINISHED);
    EXPECT_EQ(r.body, "ok");
  }
  // Two requests, one new handle: the first request makes it and the second shares it.
  EXPECT_EQ(multisMade, before + 1);
}

// What the headless runner's frames rely on: a wait only while some client has a request on its
// way, and one that any client's traffic ends.
TEST(HttpClientWaitTest, OnlyARequestOnItsWayIsWaitedForAndAnyClientsTrafficEndsTheWait) {
  LoopbackHttpServer server;
  ScriptedReply stalled;
  stalled.stall = true;
  server.SetReply("/stall", stalled);
  ScriptedReply late;
  late.body = "late";
  late.delay = 300ms;
  server.SetReply("/late", late);

  // At rest there is nothing to wait for, however long the wait may be.
  EXPECT_FALSE(HttpClient::AnyInFlight());
  EXPECT_FALSE(HttpClient::WaitForActivity(std::chrono::hours(1)));
  HttpClient first, second;
  EXPECT_FALSE(HttpClient::WaitForActivity(std::chrono::hours(1)));

  std::vector<std::string> replies;
  auto note = [&](const HttpResult& r) { replies.push_back(r.body); };
  HttpRequestSpec held = HttpRequestSpec::Get(server.Url("/stall"));
  // Longer than the waits below, so that the end of this request by its own timeout cannot pass
  // for traffic.
  held.timeout = 60s;
  first.Send(std::move(held), note);
  EXPECT_TRUE(HttpClient::AnyInFlight());
  second.Send(HttpRequestSpec::Get(server.Url("/late")), note);
  // Each wait may last 20 s, and the first client's request says nothing: the second client's
  // reply ends the wait it arrives in (a second Pump delivers what the first one collected).
  const auto start = std::chrono::steady_clock::now();
  // A wait can also end on lesser traffic, such as a connection being made, so waiting and pumping
  // repeat until a reply is delivered.
  while (replies.empty() && std::chrono::steady_clock::now() - start < 15s) {
    EXPECT_TRUE(HttpClient::WaitForActivity(20s));
    for (HttpClient* client : {&first, &second, &first, &second}) client->Pump();
  }
  // Only the second client's reply has come; the first client's request is still held by the
  // server, which is why something is still in transit below.
  EXPECT_EQ(replies, std::vector<std::string>{"late"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);

  // A request that has finished, its callback still to come, is no longer on its way.
  EXPECT_TRUE(HttpClient::AnyInFlight());
  server.ReleaseStalled();
  while (HttpClient::AnyInFlight() && std::chrono::steady_clock::now() - start < 15s) {
    HttpClient::WaitForActivity(20s);
    first.Pump();
  }
  EXPECT_FALSE(HttpClient::AnyInFlight());
  // In transit and pending are different things: the reply has been read, so there is nothing left
  // to wait for, yet the request is pending until the next Pump delivers it. A frame loop that
  // waited here would only delay the callback.
  EXPECT_EQ(first.PendingCount(), 1u);
  EXPECT_FALSE(HttpClient::WaitForActivity(std::chrono::hours(1)));
  first.Pump();
  // The stalled reply has no text, so its delivery adds an empty entry.
  EXPECT_EQ(replies, (std::vector<std::string>{"late", ""}));
}

TEST(HttpRequestStateTest, NumbersAndNamesFollowTheContract) {
  const std::pair<HttpRequestState, std::string_view> states[] = {
      {HttpRequestState::INITIAL, "Initial"},
      {HttpRequestState::QUEUED, "Queued"},
      {HttpRequestState::PROCESSING, "Processing"},
      {HttpRequestState::FINISHED, "Finished"},
      {HttpRequestState::ERROR, "Error"},
      {HttpRequestState::ABORTED, "Aborted"},
      {HttpRequestState::CONNECTION_TIMED_OUT, "ConnectionTimedOut"},
      {HttpRequestState::TIMED_OUT, "TimedOut"},
  };
  for (size_t i = 0; i < std::size(states); ++i) {
    // The row's index is the number expected, so the table must keep the order of the contract,
    // from INITIAL as 0 to TIMED_OUT as 7.
    EXPECT_EQ(static_cast<int>(states[i].first), static_cast<int>(i));
    EXPECT_EQ(ToString(states[i].first), states[i].second);
  }
}

}  // namespace
}  // namespace engine::net
