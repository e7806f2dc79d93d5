#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace deposit_test {

using NameValue = std::pair<std::string, std::string>;
using PeerJson = nlohmann::ordered_json;

// One scripted answer of the payment-center peer. Build it with the named makers:
//   PayAnswer::Ok(data)            HTTP 200, {"info":"ok","status":1,"data":data}
//   PayAnswer::Ok()                the same without "data"
//   PayAnswer::Refused(7, "x")     HTTP 200, {"info":"","status":0,"error":{"error_code":7,...}}
//   PayAnswer::NoStatus(data)      HTTP 200, {"info":"ok","data":data}: no "status" at all
//   PayAnswer::HttpStatus(500)     that status with a short text body
//   PayAnswer::Stalled()           holds the connection until ReleaseStalled (or the peer stops,
//                                  or the stall limit passes): the client's time-out ends it
//   PayAnswer::Text(200, "...")    any body as given
//   PayAnswer::Echo(500)           that status with the request's own body (its form, or its
//                                  query for a GET) as the reply body, as a server that echoes
//   PayAnswer::Dropped()           the reply is lost on its way: the status line and headers go
//                                  out, then the connection closes before the body
// and, on any of them, .After(ms) to answer only after a delay.
struct PayAnswer {
  int httpStatus = 200;
  std::string body;
  std::chrono::milliseconds delay{0};
  bool stall = false;
  bool echo = false;
  bool drop = false;

  static PayAnswer Ok(PeerJson data);
  static PayAnswer Ok();
  static PayAnswer Refused(int errorCode, std::string errorMsg);
  static PayAnswer NoStatus(PeerJson data = PeerJson());
  static PayAnswer HttpStatus(int status, std::string body = "server error");
  static PayAnswer Stalled();
  static PayAnswer Text(int status, std::string body);
  static PayAnswer Echo(int status);
  static PayAnswer Dropped();
  PayAnswer After(std::chrono::milliseconds wait) &&;
};

// The "data" of the replies, as the payment center sends them.
//   LaunchData("webview", "PC-1", appOrderId, "https://pay.invalid/p", {"done"})
//   QueryData("PC-1", 3)                     an order in state 3 (paid)
//   CardLaunchData(..., {Helper("checkout", secret, iv, "function all(){}")})
PeerJson LaunchData(const std::string& step, const std::string& orderNo,
                    const std::string& appOrderId, const std::string& url,
                    const std::vector<std::string>& markers);
PeerJson QueryData(const std::string& orderNo, int status);
// One entry of a card reply's "helpers": the page script Base64-encoded, then encrypted with
// AES-CBC/PKCS#7 under `secret` and the 16-byte IV text `iv`, sent as iv + "#" + Base64.
PeerJson Helper(const std::string& subString, const std::string& secret, const std::string& iv,
                const std::string& pageScript);
PeerJson CardLaunchData(const std::string& step, const std::string& orderNo,
                        const std::string& appOrderId, const std::string& url,
                        const std::vector<std::string>& markers,
                        const std::vector<PeerJson>& helpers);

// What the peer received and what its checks found.
struct PayCall {
  std::string method;
  std::string api;    // the path after "/api/v1/"
  std::string path;   // the whole path
  std::string query;  // the raw text after "?", not decoded
  std::string contentType;
  std::string body;
  std::vector<NameValue> fields;  // form pairs, or the decoded query pairs of a GET, in wire order
  bool signatureOk = false;       // MD5 over Base64 of the sorted pairs and the app secret matches
  bool nonceOk = false;           // 16 characters of a-z0-9
  bool appKeyOk = false;          // the expected app key
  bool userIdOk = false;          // the expected user id
  bool timestampOk = false;       // a decimal number of seconds
  bool queryOk = true;            // a GET: "signature" first, then the pairs sorted by key
  std::string problem;            // the first check that failed

  bool Ok() const {
    return signatureOk && nonceOk && appKeyOk && userIdOk && timestampOk && queryOk;
  }
  std::string Field(const std::string& name) const;  // the first pair of that name, "" when none
  bool Has(const std::string& name) const;
  std::vector<std::string> FieldNames() const;
};

// An in-process payment center on 127.0.0.1 (a port the system picks) for the client's tests.
//
// Each request is checked: its pairs (the form of a POST, the query of a GET, the members of a
// JSON body) must carry a nonce, the expected app key and user id and a timestamp, and its
// "signature" must be the MD5 rebuilt from the other pairs and the app secret; a GET's query must
// hold "signature" first and then the pairs in sorted order. A request that fails a check is
// answered {"info":"","status":0,"error":{"error_code":401,"error_msg":<the problem>}}, as the
// real server refuses it; the others get the next scripted answer of their API path (the last one
// repeats). An unscripted path gets HTTP 404.
//
// Stalls end on ReleaseStalled, when the peer stops, or after the stall limit, so that no test
// can hang on one.
class PayCenterPeer {
 public:
  static constexpr int kRefusedCode = 401;

  PayCenterPeer(std::string appKey, std::string appSecret, int userId,
                std::chrono::milliseconds stallLimit = std::chrono::seconds(10));
  ~PayCenterPeer();
  PayCenterPeer(const PayCenterPeer&) = delete;
  PayCenterPeer& operator=(const PayCenterPeer&) = delete;

  // The payment-center URL to configure (FunctionDefine::payCenterUrl): "http://127.0.0.1:PORT".
  std::string BaseUrl() const;
  // Answers for one API path ("payments/paypal"), in turn; the last one repeats.
  void Script(const std::string& api, std::vector<PayAnswer> answers);
  void ReleaseStalled();

  std::vector<PayCall> Received() const;
  std::vector<PayCall> ReceivedOn(const std::string& api) const;
  std::size_t ReceivedCount() const;
  // Waits until at least `count` requests have arrived; false on time-out.
  bool WaitForCalls(std::size_t count, std::chrono::milliseconds timeout) const;

  // The signature of a list of pairs: sorted by key (stable, byte order), each Base64(key),
  // Base64(value) and "&", then the secret; lower-case hexadecimal MD5.
  static std::string Sign(std::vector<NameValue> pairs, const std::string& secret);
  // A payment-center URL on which nothing listens (a port just freed).
  static std::string ClosedPortUrl();

 private:
  void Check(PayCall& call) const;
  bool Next(const std::string& api, PayAnswer& answer);

  std::string appKey_, appSecret_;
  int userId_;
  std::chrono::milliseconds stallLimit_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  unsigned releaseGeneration_ = 0;
  bool stopping_ = false;
  std::map<std::string, std::deque<PayAnswer>> scripts_;
  std::vector<PayCall> received_;
};

}  // namespace deposit_test
