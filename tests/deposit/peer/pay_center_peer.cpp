#include "tests/deposit/peer/pay_center_peer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/digest.h"
#include "tests/support/loopback_http_server.h"

namespace deposit_test {

namespace {

constexpr const char* kApiPrefix = "/api/v1/";

PeerJson Envelope(const char* info) {
  PeerJson reply = PeerJson::object();
  reply["info"] = info;
  return reply;
}

// The text of a JSON member as the client signs it: strings unquoted, numbers in decimal.
std::string MemberText(const PeerJson& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_float()) {
    // A whole double is written without a fraction, so 5.0 gives "5", while 0.5 goes through
    // to_chars and gives "0.5". The 1e15 bound keeps the cast well inside long long; larger values
    // take the to_chars form.
    const double d = v.get<double>();
    if (std::trunc(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buf[64];
    // Writes the shortest text that reads back as the same double. No terminator is added, so the
    // length has to come from res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
  }
  return v.dump();
}

bool IsDecimal(const std::string& s) {
  // all_of holds on an empty range, so without this line a missing timestamp would pass as a
  // number.
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "signature" must come first in the raw query, then keys in non-decreasing order.
bool QueryIsSorted(const std::string& query, std::string& problem) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  // The bound is <= so that an empty query still gives one empty key, which then fails the
  // signature test. After the last item start becomes size + 1 and ends the loop.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string item = query.substr(start, end - start);
    // An item without "=" counts whole as its key, because find then gives npos. Keys are compared
    // as sent, not percent-decoded.
    keys.push_back(item.substr(0, item.find('=')));
    start = end + 1;
  }
  if (keys.empty() || keys.front() != "signature") {
    problem = "the query does not begin with the signature";
    return false;
  }
  if (!std::is_sorted(keys.begin() + 1, keys.end())) {
    problem = "the query pairs are not sorted by key";
    return false;
  }
  return true;
}

}  // namespace

PayAnswer PayAnswer::Ok(PeerJson data) {
  PeerJson reply = Envelope("ok");
  reply["status"] = 1;
  reply["data"] = std::move(data);
  return Text(200, reply.dump());
}

PayAnswer PayAnswer::Ok() {
  PeerJson reply = Envelope("ok");
  reply["status"] = 1;
  return Text(200, reply.dump());
}

PayAnswer PayAnswer::Refused(int errorCode, std::string errorMsg) {
  PeerJson reply = Envelope("");
  reply["status"] = 0;
  // A braced list whose entries are all pairs starting with a string becomes a JSON object, not an
  // array of arrays; keep that shape when adding members.
  reply["error"] = {{"error_code", errorCode}, {"error_msg", std::move(errorMsg)}};
  return Text(200, reply.dump());
}

PayAnswer PayAnswer::NoStatus(PeerJson data) {
  PeerJson reply = Envelope("ok");
  // Null stands for "no data" here and leaves the member out, whereas Ok(data) would send
  // "data":null.
  if (!data.is_null()) reply["data"] = std::move(data);
  return Text(200, reply.dump());
}

PayAnswer PayAnswer::HttpStatus(int status, std::string body) {
  return Text(status, std::move(body));
}

PayAnswer PayAnswer::Stalled() {
  // Once the stall ends, the plain Ok() reply is what goes out.
  PayAnswer a = Ok();
  a.stall = true;
  return a;
}

PayAnswer PayAnswer::Text(int status, std::string body) {
  PayAnswer a;
  a.httpStatus = status;
  a.body = std::move(body);
  return a;
}

PayAnswer PayAnswer::Echo(int status) {
  PayAnswer a = Text(status, "");
  a.echo = true;
  return a;
}

PayAnswer PayAnswer::Dropped() {
  PayAnswer a = Ok();
  a.drop = true;
  return a;
}

// Callable on a temporary only, as in PayAnswer::Ok().After(wait). On a stalled answer the delay
// runs first and the stall after it.
PayAnswer PayAnswer::After(std::chrono::milliseconds wait) && {
  delay = wait;
  return std::move(*this);
}

PeerJson LaunchData(const std::string& step, const std::string& orderNo,
                    const std::string& appOrderId, const std::string& url,
                    const std::vector<std::string>& markers) {
  PeerJson data = PeerJson::object();
  data["step"] = step;
  data["order_no"] = orderNo;
  data["app_order_id"] = appOrderId;
  data["url"] = url;
  data["status"] = 1;
  data["monitor"] = {{"sub_string", markers}};
  return data;
}

PeerJson QueryData(const std::string& orderNo, int status) {
  PeerJson data = PeerJson::object();
  data["request_id"] = "req-" + orderNo;
  data["order_no"] = orderNo;
  data["app_order_id"] = "";
  data["currency"] = "USD";
  data["amount"] = "5.00";
  data["fee"] = "0.00";
  data["net_amount"] = "5.00";
  data["status"] = status;
  data["created_at"] = "2026-03-07 10:00:00";
  // Only state 3 carries a payment time; any other state gets an empty string, not a missing
  // member.
  data["pay_at"] = status == 3 ? "2026-03-07 10:01:00" : "";
  return data;
}

PeerJson Helper(const std::string& subString, const std::string& secret, const std::string& iv,
                const std::string& pageScript) {
  const std::string plain = engine::crypto::Base64Encode(pageScript);
  const auto cipher = engine::crypto::AesEncrypt(secret, iv, plain);
  PeerJson entry = PeerJson::object();
  entry["sub_string"] = subString;
  // The IV travels as readable text. "#" is not in the Base64 alphabet, so the last "#" always
  // separates it from the cipher text.
  entry["content"] = iv + "#" + engine::crypto::Base64Encode(cipher.value());
  return entry;
}

PeerJson CardLaunchData(const std::string& step, const std::string& orderNo,
                        const std::string& appOrderId, const std::string& url,
                        const std::vector<std::string>& markers,
                        const std::vector<PeerJson>& helpers) {
  PeerJson data = LaunchData(step, orderNo, appOrderId, url, markers);
  data["fields"] = PeerJson::array();
  data["request_id"] = "req-" + orderNo;
  data["helpers"] = helpers;
  return data;
}

// An empty result means either no such pair or an empty value; Has tells the two apart.
std::string PayCall::Field(const std::string& name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return {};
}

bool PayCall::Has(const std::string& name) const {
  return std::any_of(fields.begin(), fields.end(),
                     [&](const NameValue& p) { return p.first == name; });
}

std::vector<std::string> PayCall::FieldNames() const {
  std::vector<std::string> names;
  for (const auto& p : fields) names.push_back(p.first);
  return names;
}

// Takes the pairs by value because it sorts them. For ("fee","123") and ("abc","123") the hashed
// text is "YWJjMTIz&ZmVlMTIz&" followed by the secret. Equal keys keep their given order, so both
// sides must list duplicates alike.
std::string PayCenterPeer::Sign(std::vector<NameValue> pairs, const std::string& secret) {
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const NameValue& a, const NameValue& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [k, v] : pairs)
    text += engine::crypto::Base64Encode(k) + engine::crypto::Base64Encode(v) + "&";
  return engine::crypto::Md5Hex(text + secret).value();
}

std::string PayCenterPeer::ClosedPortUrl() {
  int port = 0;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd >= 0) {
    // Zeroed, so sin_port is 0 and bind lets the system choose a free port; getsockname then reads
    // back which one. The socket never listens, and closing it frees the port. If a call fails,
    // the URL carries port 0.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port = ntohs(addr.sin_port);
    ::close(fd);
  }
  return "http://127.0.0.1:" + std::to_string(port);
}

PayCenterPeer::PayCenterPeer(std::string appKey, std::string appSecret, int userId,
                             std::chrono::milliseconds stallLimit)
    : appKey_(std::move(appKey)),
      appSecret_(std::move(appSecret)),
      userId_(userId),
      stallLimit_(stallLimit),
      server_(std::make_unique<httplib::Server>()) {
  server_->new_task_queue = [] { return new httplib::ThreadPool(16); };
  server_->set_tcp_nodelay(true);
  const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
    PayCall call;
    call.method = in.method;
    call.path = in.path;
    call.api =
        in.path.starts_with(kApiPrefix) ? in.path.substr(std::string(kApiPrefix).size()) : in.path;
    if (const std::size_t q = in.target.find('?'); q != std::string::npos)
      call.query = in.target.substr(q + 1);
    call.contentType = in.get_header_value("Content-Type");
    call.body = in.body;
    using engine::test_support::LoopbackHttpServer;
    if (in.method == "GET") {
      call.fields = LoopbackHttpServer::DecodeForm(call.query);
    } else if (call.contentType.starts_with("application/x-www-form-urlencoded")) {
      call.fields = LoopbackHttpServer::DecodeForm(in.body);
    } else if (call.contentType.starts_with("application/json")) {
      const PeerJson body = PeerJson::parse(in.body, nullptr, false);
      if (body.is_object())
        for (const auto& [k, v] : body.items()) call.fields.emplace_back(k, MemberText(v));
    }
    Check(call);

    PayAnswer answer;
    const bool scripted = Next(call.api, answer);
    const bool ok = call.Ok();
    std::string problem = call.problem;
    {
      std::lock_guard lock(mutex_);
      received_.push_back(std::move(call));
    }
    changed_.notify_all();
    if (!ok) {
      PeerJson refusal = Envelope("");
      refusal["status"] = 0;
      refusal["error"] = {{"error_code", kRefusedCode}, {"error_msg", problem}};
      out.status = 200;
      out.set_content(refusal.dump(), "application/json");
      return;
    }
    if (!scripted) {
      out.status = 404;
      return;
    }
    std::unique_lock lock(mutex_);
    if (answer.delay.count() > 0)
      changed_.wait_for(lock, answer.delay, [this] { return stopping_; });
    if (answer.stall) {
      const unsigned generation = releaseGeneration_;
      changed_.wait_for(lock, stallLimit_,
                        [&] { return stopping_ || releaseGeneration_ != generation; });
    }
    out.status = answer.httpStatus;
    if (answer.drop) {
      // The headers promise a body that never comes: the connection closes under way.
      out.set_content_provider(answer.body.size(), "application/json",
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    out.set_content(
        answer.echo ? (in.method == "GET" ? std::string(in.target) : in.body) : answer.body,
        "application/json");
  };
  server_->Get(".*", handler);
  server_->Post(".*", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ > 0) {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stopping a server before its loop runs would leave the loop running: wait (bounded) for it.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

PayCenterPeer::~PayCenterPeer() {
  {
    std::lock_guard lock(mutex_);
    // Set before the server is stopped: handlers asleep in a delay or stall wake at once, and the
    // join need not wait for their limits.
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string PayCenterPeer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void PayCenterPeer::Script(const std::string& api, std::vector<PayAnswer> answers) {
  std::lock_guard lock(mutex_);
  // Replaces whatever was left of an earlier script. An empty list makes the path unscripted
  // again, hence a 404.
  scripts_[api] = std::deque<PayAnswer>(answers.begin(), answers.end());
}

bool PayCenterPeer::Next(const std::string& api, PayAnswer& answer) {
  std::lock_guard lock(mutex_);
  const auto it = scripts_.find(api);
  if (it == scripts_.end() || it->second.empty()) return false;
  answer = it->second.front();
  // The last answer is never removed: a script of A, B answers A, B, B and so on.
  if (it->second.size() > 1) it->second.pop_front();
  return true;
}

void PayCenterPeer::ReleaseStalled() {
  {
    std::lock_guard lock(mutex_);
    ++releaseGeneration_;
  }
  changed_.notify_all();
}

std::vector<PayCall> PayCenterPeer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<PayCall> PayCenterPeer::ReceivedOn(const std::string& api) const {
  std::vector<PayCall> out;
  // Works on the copy Received returns, so the calls can be moved out. Locking here as well would
  // deadlock, as the mutex is not recursive.
  for (PayCall& c : Received())
    if (c.api == api) out.push_back(std::move(c));
  return out;
}

std::size_t PayCenterPeer::ReceivedCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

// Counts calls on all paths, refused ones included, and returns at once when enough have already
// arrived.
bool PayCenterPeer::WaitForCalls(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void PayCenterPeer::Check(PayCall& call) const {
  // Sets the flag of each check but keeps only the first problem, so the order of the checks
  // decides the message a client gets.
  const auto fail = [&](bool& flag, bool ok, const char* problem) {
    flag = ok;
    if (!ok && call.problem.empty()) call.problem = problem;
  };
  const std::string nonce = call.Field("nonce");
  fail(call.nonceOk,
       nonce.size() == 16 &&
           std::all_of(nonce.begin(), nonce.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }),
       "nonce");
  // Has is asked too, so that a missing key does not match when the expected key is empty.
  fail(call.appKeyOk, call.Has("app_key") && call.Field("app_key") == appKey_, "app_key");
  fail(call.userIdOk, call.Field("app_user_id") == std::to_string(userId_), "app_user_id");
  fail(call.timestampOk, IsDecimal(call.Field("timestamp")), "timestamp");

  std::vector<NameValue> pairs;
  std::string signature;
  for (const auto& p : call.fields) {
    // Only the signature itself is left out of the signed pairs. A second one after it counts as
    // an ordinary pair and so changes the rebuilt digest.
    if (p.first == "signature" && signature.empty())
      signature = p.second;
    else
      pairs.push_back(p);
  }
  fail(call.signatureOk, !signature.empty() && signature == Sign(pairs, appSecret_), "signature");

  if (call.method == "GET") {
    std::string problem;
    call.queryOk = QueryIsSorted(call.query, problem);
    if (!call.queryOk && call.problem.empty()) call.problem = problem;
  }
}

}  // namespace deposit_test
