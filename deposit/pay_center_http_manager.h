#pragma once
#include <memory>
#include <string>

#include "deposit/pay_center_request.h"
#include "netkit/transport/pumped_client.h"
#include "platform/net/http_result.h"

namespace deposit {

// The payment-center transport: sends PayCenterRequests through the transport core (PumpedClient
// over RequestPump), at most one at a time per API path, shows the waiting indicator while one
// runs, retries an attempt that did not finish while attempts are left, and hands the reply text to
// the request's callback.
//
// Base URL: the configured payment-center URL followed by "/api/v1", set at Start; a request
// goes to it + "/" + its API path (a GET with "?" and the signed query). One request per busy key
// (PayCenterRequest::BusyKey: the API path, with the order number for an order query) runs at a
// time; a later one with the same key is dropped. Outcomes:
//  - a reply with a success status (200 to 299, 304): its body text reaches the callback,
//    whatever "status" it holds;
//  - any other HTTP status: the callback receives the text
//    {"info":"","status":0,"error":{"error_code":0,"error_msg":E}} with E the client's error text
//    ("Request Successfully, but server error. Status Code: …"); no retry;
//  - an attempt that did not finish (error, abort, time-outs): a warning line, then a retry after
//    repeatSpace seconds of game time while attempts are left; after the last one the callback
//    never runs.
// The waiting indicator is hidden and the key freed whenever an attempt ends; a retry takes the
// key again for its pause. A reply body is logged whole unless the request says not to
// (logBodies, the card launch): then only its length is, in the reply line and in the error text
// of an HTTP error status, which its callback receives too.
//
// The core is pumped once per frame, so completions arrive on the main thread in a later frame
// than the send. Nothing throws to callers.
class PayCenterHttpManager : public netkit::PumpedClient<PayCenterHttpManager, PayCenterRequest> {
  ENGINE_COMPONENT(PayCenterHttpManager)
 public:
  // uniqueAPIs holds the busy keys of the requests in flight or waiting for a retry.
  static inline std::string APIURL;  // payCenterUrl + "/api/v1", set at Start

  void Start() override;

  // Send the request unless no manager is registered or its busy key is taken; a dropped request
  // gets no callback and no log line. Get sends it as a GET. True when the request was taken.
  static bool Post(std::shared_ptr<PayCenterRequest> request);
  static bool Get(std::shared_ptr<PayCenterRequest> request);

  // Frees the path and delivers the outcome; true when it was handed to the callback, false for
  // an attempt that did not finish.
  bool DoResponse(const std::shared_ptr<PayCenterRequest>& request,
                  const engine::net::HttpResult& result);

 private:
  const std::string& BaseUrl() const override { return APIURL; }
  // Runs the callback when the request has one; a failure inside it is logged, not passed on.
  static void Deliver(const PayCenterRequest& request, const std::string& text);
};

}  // namespace deposit
