#include "tests/netkit/game_server_peer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/crypto/aes.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/digest.h"
#include "platform/crypto/zlib_codec.h"
#include "tests/support/loopback_http_server.h"

namespace netkit_test {

namespace {

// The cast matters because tolower is undefined for negative values, which a plain char above 0x7F
// can have.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Stored names are already lower-case, so only the wanted name is converted. The result points
// into r.headers, is null when there is no such header, and must not outlive the request.
const std::string* HeaderOf(const PeerRequest& r, const std::string& name) {
  for (const auto& [k, v] : r.headers)
    if (k == Lower(name)) return &v;
  return nullptr;
}

// The pairs of a JSON object, every member as its text (strings unquoted).
std::vector<NameValue> JsonPairs(const nlohmann::ordered_json& object) {
  // Order and text both matter, since the signature is rebuilt from these pairs: the number 3
  // becomes "3", true becomes "true", and a nested value its compact JSON.
  std::vector<NameValue> out;
  for (const auto& [k, v] : object.items())
    out.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
  return out;
}

// Takes the "signature" pair out of the list and returns its value ("" when absent).
std::string TakeSignature(std::vector<NameValue>& pairs) {
  std::string sig;
  for (auto it = pairs.begin(); it != pairs.end(); ++it) {
    if (it->first == "signature") {
      sig = it->second;
      // Erasing invalidates the iterator, so the loop must end here. Only the first such pair is
      // removed.
      pairs.erase(it);
      break;
    }
  }
  return sig;
}

// Gives the SHA-1 digest of the text in hex, not the text's own bytes in hex.
std::string Hex(std::string_view s) { return engine::crypto::Sha1Hex(s).value(); }

}  // namespace

std::string PeerRequest::Field(const std::string& name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return {};
}

std::vector<std::string> PeerRequest::FieldNames() const {
  std::vector<std::string> names;
  for (const auto& [k, v] : fields) names.push_back(k);
  return names;
}

// Takes the pairs by value, so sorting leaves the caller's wire order alone. For example, b=2 and
// a=1 with the key "k" hash the text "a=1&b=2k".
std::string GameServerPeer::Sign(std::vector<NameValue> pairs, const std::string& authKey) {
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const NameValue& a, const NameValue& b) { return a.first < b.first; });
  std::string text;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // The index is the sorted position: "file" before "name" is kept, but after "app" it is left
    // out.
    if (i > 0 && pairs[i].first == "file") continue;
    if (!text.empty()) text += '&';
    text += pairs[i].first + "=" + pairs[i].second;
  }
  return Hex(text + authKey);
}

GameServerPeer::GameServerPeer(std::string authKey, std::string encryptKey, Expected headers)
    : authKey_(std::move(authKey)),
      encryptKey_(std::move(encryptKey)),
      expected_(std::move(headers)),
      server_(std::make_unique<httplib::Server>()) {
  server_->set_tcp_nodelay(true);
  const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
    PeerRequest r;
    r.method = in.method;
    r.api = in.path.starts_with("/api/") ? in.path.substr(5) : in.path;
    for (const auto& [k, v] : in.headers) r.headers.emplace_back(Lower(k), v);
    r.body = in.body;
    if (in.method == "GET") {
      const std::size_t q = in.target.find('?');
      if (q != std::string::npos)
        r.fields = engine::test_support::LoopbackHttpServer::DecodeForm(in.target.substr(q + 1));
    } else if (in.get_header_value("Content-Type")
                   .starts_with("application/x-www-form-urlencoded")) {
      r.fields = engine::test_support::LoopbackHttpServer::DecodeForm(in.body);
    }
    Check(r);
    const bool ok = r.headersOk && r.signatureOk;
    bool scripted = false;
    PeerReply reply = Next(r.api, scripted);
    {
      std::lock_guard lock(mutex_);
      received_.push_back(r);
    }
    if (!ok) {
      out.status = 200;
      out.set_content(R"({"code":1099,"message":"sign error"})", "application/json");
      return;
    }
    if (!scripted) {
      out.status = 404;
      return;
    }
    if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
    if (reply.stall) {
      std::unique_lock lock(mutex_);
      const unsigned generation = releaseGeneration_;
      // Bounded, so that no test can hang on a stall.
      released_.wait_for(lock, std::chrono::seconds(10),
                         [&] { return stopping_ || releaseGeneration_ != generation; });
    }
    std::string body = reply.body;
    if (reply.packed)
      body = engine::crypto::Base64Encode(engine::crypto::ZlibCompress(body).value());
    out.status = reply.status;
    if (reply.dropped) {
      // The headers promise a body that never comes: the connection closes under way.
      out.set_content_provider(body.size() + 1, "application/json",
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    out.set_content(body, "application/json");
  };
  server_->Get(R"(/.*)", handler);
  server_->Post(R"(/.*)", handler);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ > 0) {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that comes before the loop runs would be missed and the join would hang, so the
    // constructor returns only once the loop is up (bounded).
    for (int i = 0; i < 2000 && !server_->is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

GameServerPeer::~GameServerPeer() {
  {
    // Stalled handlers must be woken before the join, because the server loop waits for its
    // workers when it ends; otherwise shutdown could last as long as their bounded wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  released_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string GameServerPeer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void GameServerPeer::Script(const std::string& api, std::vector<PeerReply> replies) {
  std::lock_guard lock(mutex_);
  // Replaces whatever was left of an earlier script for this path.
  scripts_[api] = std::deque<PeerReply>(replies.begin(), replies.end());
}

PeerReply GameServerPeer::Next(const std::string& api, bool& scripted) {
  std::lock_guard lock(mutex_);
  auto it = scripts_.find(api);
  // An empty script counts as none. The flag is set only on success, so the caller must start it
  // as false.
  if (it == scripts_.end() || it->second.empty()) return {};
  scripted = true;
  PeerReply reply = it->second.front();
  // The last reply stays in the queue: a script of A, B answers A, B, B and so on.
  if (it->second.size() > 1) it->second.pop_front();
  return reply;
}

std::vector<PeerRequest> GameServerPeer::Received() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can inspect it while further requests arrive.
  return received_;
}

std::size_t GameServerPeer::ReceivedCount() const {
  std::lock_guard lock(mutex_);
  return received_.size();
}

void GameServerPeer::ReleaseStalled() {
  {
    // Changing the generation under the lock keeps a handler from missing the wake-up between
    // testing its condition and going to sleep.
    std::lock_guard lock(mutex_);
    ++releaseGeneration_;
  }
  released_.notify_all();
}

void GameServerPeer::Check(PeerRequest& r) const {
  const auto headerIs = [&](const char* name, const std::string& want) {
    const std::string* v = HeaderOf(r, name);
    return v && *v == want;
  };
  r.headersOk = headerIs("UnityVer", expected_.unityVer) && headerIs("AppVer", expected_.appVer) &&
                headerIs("AppPlatform", expected_.appPlatform);
  if (!r.headersOk) r.problem = "default headers";

  const std::string* type = HeaderOf(r, "Content-Type");
  if (r.method == "POST" && type && type->starts_with("application/json")) {
    nlohmann::ordered_json body = nlohmann::ordered_json::parse(r.body, nullptr, false);
    if (!body.is_object()) {
      r.problem = "body is not a JSON object";
      return;
    }
    if (body.contains("encrypted")) {
      r.envelope = true;
      if (!body["encrypted"].is_string() || !body["timestamp"].is_number_integer() ||
          !body["signature"].is_string()) {
        r.problem = "envelope members";
        return;
      }
      const std::string encrypted = body["encrypted"].get<std::string>();
      const std::string outer =
          Hex("encrypted=" + encrypted + "&timestamp=" + body["timestamp"].dump() + authKey_);
      if (outer != body["signature"].get<std::string>()) {
        r.problem = "envelope signature";
        return;
      }
      auto packed = engine::crypto::Base64Decode(encrypted);
      auto cipherText = packed ? engine::crypto::ZlibDecompress(packed.value())
                               : engine::Result<std::string>(engine::Error{"base64"});
      auto cipher = cipherText ? engine::crypto::Base64Decode(cipherText.value())
                               : engine::Result<std::string>(engine::Error{"inflate"});
      if (!cipher || cipher.value().size() < 32) {
        r.problem = "envelope encoding";
        return;
      }
      const std::string& bytes = cipher.value();
      auto plain = engine::crypto::AesDecrypt(encryptKey_, bytes.substr(0, 16), bytes.substr(16));
      if (!plain) {
        r.problem = "envelope decryption";
        return;
      }
      r.innerJson = plain.value();
      body = nlohmann::ordered_json::parse(r.innerJson, nullptr, false);
      if (!body.is_object()) {
        r.problem = "inner body is not a JSON object";
        return;
      }
    }
    r.fields = JsonPairs(body);
  }
  std::vector<NameValue> pairs = r.fields;
  const std::string sig = TakeSignature(pairs);
  r.signatureOk = !sig.empty() && sig == Sign(pairs, authKey_);
  if (!r.signatureOk && r.problem.empty()) r.problem = "signature";
}

}  // namespace netkit_test
