#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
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

namespace engine::test_support {

using NameValue = std::pair<std::string, std::string>;

// The answer the server gives on one path.
struct ScriptedReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::vector<NameValue> headers;
  std::chrono::milliseconds delay{0};  // wait this long before answering
  bool stall = false;  // answer only once released (ReleaseStalled, or the server stopping)
};

// What the server received, as it came.
struct ReceivedRequest {
  std::string method;
  std::string path;                // without the query
  std::string target;              // the request target as sent, query included
  std::string query;               // the raw text after "?", not decoded
  std::vector<NameValue> headers;  // names lower-case, sorted by name
  std::string body;
  std::vector<NameValue> form;  // decoded pairs of a URL-encoded body, in wire order

  std::string Header(const std::string& name) const;  // "" when absent; name in any case
};

// An HTTP server in this process on 127.0.0.1, on a port the system picks, serving on its own
// threads from construction to destruction. Answers are scripted per path (any method); a path
// without a script gets 404 with an empty body. Stalled and delayed answers end when the server
// stops, and a stall ends by itself after maxStall so that no test can hang on it.
class LoopbackHttpServer {
 public:
  explicit LoopbackHttpServer(std::chrono::milliseconds maxStall = std::chrono::seconds(10));
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port; }
  std::string BaseUrl() const;                     // "http://127.0.0.1:PORT"
  std::string Url(const std::string& path) const;  // BaseUrl() + path

  // Replaces the answer on that path; requests already being answered keep the old one.
  void SetReply(const std::string& path, ScriptedReply reply);
  // Lets every stalled answer that is waiting now go out; later stalls wait again.
  void ReleaseStalled();

  std::vector<ReceivedRequest> Received() const;
  std::size_t ReceivedCount() const;
  // Waits until at least count requests have arrived; false on time-out.
  bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

  // Decodes application/x-www-form-urlencoded text ("+" is a space) into pairs, in order.
  static std::vector<NameValue> DecodeForm(const std::string& text);

 private:
  void Handle(ReceivedRequest request, int& status, ScriptedReply& reply);

  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = -1;
  std::chrono::milliseconds maxStall;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::map<std::string, ScriptedReply> replies;
  std::vector<ReceivedRequest> received;
  unsigned releaseGeneration = 0;
  bool stopping = false;
};

}  // namespace engine::test_support
