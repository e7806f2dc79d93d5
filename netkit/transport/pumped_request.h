#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace engine::net {
struct HttpRequestSpec;
}

namespace netkit {

// What a transport runs a request by, shared by the requests of both servers (HttpRequest,
// deposit's PayCenterRequest): the path and the kind of send, the attempts and their pacing, the
// busy rule and the waiting indicator. The request classes add their parameters, signing and
// callback; RequestPump sends them.
class PumpedRequest {
 public:
  virtual ~PumpedRequest() = default;
  PumpedRequest(const PumpedRequest&) = delete;
  PumpedRequest& operator=(const PumpedRequest&) = delete;

  std::string api;  // relative to the base URL, no leading "/"
  bool isGet = false;
  bool useRawData = false;  // POST the parameters as one JSON object
  std::int32_t repeat = 1;  // attempts left
  float repeatSpace;        // seconds of game time before a retry, when above 0
  std::int32_t timeout;     // seconds, per attempt
  // What keeps two requests from running at once: requests with the same key are one at a time
  // (the transport drops the later one). Empty: the API path alone; a request that concerns one
  // order names it too, so that requests for two orders never drop each other.
  std::string uniqueKey;
  engine::Ref<engine::Transform> waitParent;  // a destroyed one reads as none
  engine::Ref<engine::Transform> waitParentEx;
  std::string waitDesc;

  // The key of the busy rule: uniqueKey, or the API path when it is empty.
  const std::string& BusyKey() const { return uniqueKey.empty() ? api : uniqueKey; }

  // Seconds of game time before every attempt, when above 0.
  virtual float AttemptDelay() const = 0;
  // The name of the waiting indicator's cell when there is no waitParentEx; empty for none.
  virtual const std::string& WaitCellName() const = 0;

  // The encodings, run by the transport on each attempt; each sets the timestamp and signs.
  virtual void SetHttpFields(engine::net::HttpRequestSpec& form) = 0;
  virtual std::string GenGetParams() = 0;
  virtual std::string GenPostByteData() = 0;

 protected:
  PumpedRequest(float repeatSpace, std::int32_t timeout)
      : repeatSpace(repeatSpace), timeout(timeout) {}
};

}  // namespace netkit
