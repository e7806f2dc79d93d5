#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace netkit_test {

using NameValue = std::pair<std::string, std::string>;

// One scripted answer of the peer.
struct PeerReply {
  int status = 200;
  std::string body;
  bool packed = false;  // send the body as Base64 of a zlib stream
  std::chrono::milliseconds delay{0};
  bool stall = false;    // answer only once released (or when the peer stops)
  bool dropped = false;  // the reply is lost: headers go out, the connection closes before the body
};

// What the peer received and what its checks found.
struct PeerRequest {
  std::string method;
  std::string api;                 // the path after "/api/"
  std::vector<NameValue> headers;  // names lower-case, as received
  std::string body;
  std::vector<NameValue> fields;  // form pairs (or query pairs of a GET) in wire order
  bool headersOk = false;         // UnityVer, AppVer and AppPlatform carry the expected values
  bool signatureOk = false;       // the signature rebuilt from the pairs and the auth key matches
  bool envelope = false;          // the body was an encrypted envelope
  std::string innerJson;          // the envelope's plain body, once opened
  std::string problem;            // why a check failed
  std::string Field(const std::string& name) const;  // first pair of that name, "" when none
  std::vector<std::string> FieldNames() const;
};

// An in-process game server on 127.0.0.1 (a port the system picks) for the client's tests. It
// checks the three default headers, rebuilds every signature from what it received and the auth
// key, opens encrypted envelopes (outer signature, Base64, inflate, AES, inner signature), and
// answers each API path from its script. A request that fails a check is answered with code
// 1099 whatever the script says, as the real server does. An unscripted path gets 404.
class GameServerPeer {
 public:
  struct Expected {
    std::string unityVer, appVer, appPlatform;
  };
  GameServerPeer(std::string authKey, std::string encryptKey, Expected headers);
  ~GameServerPeer();
  GameServerPeer(const GameServerPeer&) = delete;
  GameServerPeer& operator=(const GameServerPeer&) = delete;

  std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
  // Answers for one path, in turn; the last one repeats.
  void Script(const std::string& api, std::vector<PeerReply> replies);
  std::vector<PeerRequest> Received() const;
  std::size_t ReceivedCount() const;
  void ReleaseStalled();

  // The signature check of a list of pairs: sorted by key (stable, byte order), joined as
  // key=value with "&" ("file" only when it sorts first), then the auth key, SHA-1 in hex.
  static std::string Sign(std::vector<NameValue> pairs, const std::string& authKey);

 private:
  void Check(PeerRequest& r) const;
  PeerReply Next(const std::string& api, bool& scripted);

  std::string authKey_, encryptKey_;
  Expected expected_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  unsigned releaseGeneration_ = 0;
  bool stopping_ = false;
  std::map<std::string, std::deque<PeerReply>> scripts_;
  std::vector<PeerRequest> received_;
};

}  // namespace netkit_test
