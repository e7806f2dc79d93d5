/*
 * Sends payment requests through the manager to a loopback peer and checks both ends: what the
 * peer received and what the callback saw. A test scripts the peer's answers for a path, builds a
 * request around a `Replies` collector, calls `Post` or `Get`, then steps frames until the reply
 * arrives or the path is free again. The script has to be in place before the send, since answers
 * are used up in order of arrival. `uniqueAPIs` and `APIURL` are static and shared by all
 * requests, so a test that changes `APIURL` puts it back.
 */
#include "deposit/pay_center_http_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "deposit/pay_center_request.h"
#include "deposit/pay_center_response.h"
#include "platform/core/time.h"
#include "tests/deposit/pay_center_fixture.h"
#include "tests/netkit/log_capture.h"

using deposit::LaunchCashAppRequest;
using deposit::LaunchPaypalRequest;
using deposit::LaunchPaypalResponse;
using deposit::PayCenterHttpManager;
using deposit::PayCenterRequest;
using deposit::PayCenterResponse;
using deposit::QueryOrderRequest;
using deposit::QueryOrderResponse;
using deposit_test::LaunchData;
using deposit_test::PayAnswer;
using deposit_test::PayCall;
using deposit_test::PayCenterPeer;
using deposit_test::QueryData;
using deposit_test::Replies;
using netkit_test::LogCapture;

namespace {

// These paths key the peer's scripts and its `ReceivedOn` lists. The peer sees them behind the
// base URL, as in "/api/v1/payments/paypal".
constexpr const char* kPaypal = "payments/paypal";
constexpr const char* kCashApp = "payments/citcon_cashapp";
constexpr const char* kQuery = "client/orders/query";

using PayCenterHttpManagerTest = deposit_test::PayCenterTest;

// A PayPal launch as the deposit panel sends it.
std::shared_ptr<LaunchPaypalRequest> PaypalLaunch(Replies& seen) {
  // The callback holds a pointer to `seen`, so the caller's `Replies` must outlive the request's
  // last callback.
  auto r = std::make_shared<LaunchPaypalRequest>(seen.Callback());
  r->waitName = "DepositInfoUI";
  r->AddParam("app_order_id", "2026-3-7-1772870400000-123456-12345");
  r->AddParam("amount", 5.0);
  r->AddParam("callback_url", "http://");
  r->AddParam("currency", "USD");
  return r;
}

// First send: the three pairs from the constructor, then the `AddParam` calls in order, then the
// two pairs added while signing.
const std::vector<std::string> kInsertionOrder = {"nonce",        "app_key",   "app_user_id",
                                                  "app_order_id", "amount",    "callback_url",
                                                  "currency",     "timestamp", "signature"};
// Signing leaves the request's own pairs sorted, so a resend goes out in this order. The signature
// is appended after the sort; sorted with the rest it would come before "timestamp".
const std::vector<std::string> kSortedOrder = {"amount",      "app_key",      "app_order_id",
                                               "app_user_id", "callback_url", "currency",
                                               "nonce",       "timestamp",    "signature"};

TEST_F(PayCenterHttpManagerTest, ALaunchPostsTheSignedFormAndHandsOverTheReplyText) {
  const PayAnswer answer =
      PayAnswer::Ok(LaunchData("webview", "PC-1", "A-1", "https://pay.invalid/p", {"done"}));
  peer_.Script(kPaypal, {answer});
  Replies seen;
  auto r = PaypalLaunch(seen);
  // Capturing starts before `Post`, because the signature line is logged while the request is
  // being signed.
  LogCapture log;
  r->Post();
  EXPECT_TRUE(CellShown("PayC_DepositInfoUI")) << "shown right after the send";
  // No frame has run since `Post`, so both the waiting cell and the hold on the path are made
  // inside the call itself.
  EXPECT_EQ(PayCenterHttpManager::uniqueAPIs.count(kPaypal), 1u);
  ASSERT_TRUE(RunUntil([&] { return !seen.texts.empty(); }));

  // Comparing the whole list also proves that the callback ran exactly once.
  ASSERT_EQ(seen.texts, std::vector<std::string>{answer.body}) << "the reply text as sent";
  const auto reply = PayCenterResponse::ToObject<LaunchPaypalResponse>(seen.texts[0]);
  EXPECT_FALSE(reply.IsFailed());
  ASSERT_TRUE(reply.data && reply.data->monitor);
  EXPECT_EQ(reply.data->order_no, "PC-1");
  EXPECT_EQ(reply.data->monitor->sub_string, std::vector<std::string>{"done"});
  // `RunUntil` tests its condition right after a frame, so the cell is hidden and the path free by
  // the end of the frame that ran the callback.
  EXPECT_FALSE(CellShown("PayC_DepositInfoUI"));
  EXPECT_TRUE(PayCenterHttpManager::uniqueAPIs.empty());

  const auto calls = peer_.Received();
  ASSERT_EQ(calls.size(), 1u);
  const PayCall& c = calls[0];
  EXPECT_EQ(c.method, "POST");
  EXPECT_EQ(c.path, "/api/v1/payments/paypal");
  EXPECT_TRUE(c.contentType.starts_with("application/x-www-form-urlencoded")) << c.contentType;
  EXPECT_TRUE(c.Ok()) << c.problem;
  EXPECT_EQ(c.FieldNames(), kInsertionOrder);
  // The double 5.0 travels as "5", and the signature covers that same text.
  EXPECT_EQ(c.Field("amount"), "5");
  EXPECT_EQ(c.Field("app_user_id"), "12345");
  EXPECT_EQ(c.Field("signature"), r->signature);

  EXPECT_TRUE(log.Has("】</color>signature=" + r->signature)) << log.All();
  EXPECT_TRUE(log.Has("<color=purple>【PayCenter Response payments/paypal】 </color>{"))
      << log.All();
  // The signature may appear in the log, but the secret that goes into it must not, in any line.
  for (const auto& l : log.lines)
    EXPECT_EQ(l.text.find(deposit_test::kAppSecret), std::string::npos) << l.text;
}

TEST_F(PayCenterHttpManagerTest, ARetrySendsTheSameNonceInSortedOrderWithAFreshTimestamp) {
  const PayAnswer ok = PayAnswer::Ok(LaunchData("complete", "PC-2", "A-2", "", {}));
  // Answers are taken in order: the first attempt gets the stall, the second gets `ok`.
  peer_.Script(kPaypal, {PayAnswer::Stalled(), ok});
  Replies seen;
  auto r = PaypalLaunch(seen);
  // Cut from the class's 30 so that the first attempt fails well inside the 15 s limit below.
  r->timeout = 1;  // the stalled first attempt times out
  r->Post();
  ASSERT_TRUE(RunUntil([&] { return !seen.texts.empty(); }, std::chrono::seconds(15)));
  ASSERT_TRUE(RunUntilIdle());

  EXPECT_EQ(seen.texts, std::vector<std::string>{ok.body}) << "the failed attempt stays silent";
  // Each send takes one from `repeat`: 5 at the start, two sends, 3 left.
  EXPECT_EQ(r->repeat, 3);
  const auto calls = peer_.Received();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].FieldNames(), kInsertionOrder);
  EXPECT_EQ(calls[1].FieldNames(), kSortedOrder);
  for (const PayCall& c : calls) EXPECT_TRUE(c.Ok()) << c.problem;
  EXPECT_EQ(calls[0].Field("nonce"), calls[1].Field("nonce"));
  // Strictly less needs the two signings to fall in different seconds; the time-out and the pause
  // before the retry keep them apart.
  EXPECT_LT(std::stoll(calls[0].Field("timestamp")), std::stoll(calls[1].Field("timestamp")));
  // The nonce is kept, so the new timestamp alone changes the signed text.
  EXPECT_NE(calls[0].Field("signature"), calls[1].Field("signature"));
}

TEST_F(PayCenterHttpManagerTest, AnOrderQueryIsASignedGetWithTheSortedPairs) {
  // The "&" in the order number is there to test escaping; the status 3 is what the reply check
  // below reads as `PaySuccess`.
  peer_.Script(kQuery, {PayAnswer::Ok(QueryData("PC-3&x", 3))});
  Replies seen;
  auto q = std::make_shared<QueryOrderRequest>("PC-3&x", seen.Callback());
  q->waitName = "WebViewCanvas";
  q->AddParam("pay_status", std::int32_t{1});
  q->Get();
  // `Get` sets this flag; a new request starts with it false.
  EXPECT_TRUE(q->isGet);
  EXPECT_TRUE(CellShown("PayC_WebViewCanvas"));
  ASSERT_TRUE(RunUntil([&] { return !seen.texts.empty(); }));

  const auto reply = PayCenterResponse::ToObject<QueryOrderResponse>(seen.texts[0]);
  ASSERT_TRUE(reply.data);
  EXPECT_EQ(reply.data->status, static_cast<int>(deposit::QueryOrderState::PaySuccess));
  const auto calls = peer_.Received();
  ASSERT_EQ(calls.size(), 1u);
  const PayCall& c = calls[0];
  EXPECT_EQ(c.method, "GET");
  EXPECT_EQ(c.path, "/api/v1/client/orders/query");
  EXPECT_TRUE(c.body.empty());
  EXPECT_TRUE(c.Ok()) << c.problem;
  // In a query the signature comes first, not last as in a form, and the other pairs are sorted
  // from the first send on.
  EXPECT_EQ(c.FieldNames(),
            (std::vector<std::string>{"signature", "app_key", "app_user_id", "nonce", "order_no",
                                      "pay_status", "timestamp"}));
  EXPECT_TRUE(c.query.starts_with("signature=" + q->signature + "&app_key=")) << c.query;
  // The raw query must hold "%26". A bare "&" would end the value at "PC-3" and start another pair
  // named "x". `Field` below gives the decoded value.
  EXPECT_NE(c.query.find("&order_no=PC-3%26x&"), std::string::npos) << c.query;
  EXPECT_EQ(c.Field("order_no"), "PC-3&x");
  EXPECT_EQ(c.Field("pay_status"), "1");
}

TEST_F(PayCenterHttpManagerTest, EveryAnswerReachesTheCallbackAsTextAtOnce) {
  struct Case {
    std::string name;
    std::string api;  // scripted unless empty
    PayAnswer answer;
    std::string text;  // what the callback receives; the answer's body when empty
    // Part of a log line that must appear; when empty, the log is not checked.
    std::string warning;
  };
  const std::string kServerError = "Request Successfully, but server error. Status Code: ";
  // Any reply with a good HTTP status is handed over unchanged, even with status 0 or no status.
  // The two HTTP errors are replaced by a JSON reply with status 0 and error code 0, so callbacks
  // can parse them the same way.
  const Case cases[] = {
      {"status 1 with data", kCashApp, PayAnswer::Ok(LaunchData("webview", "P", "A", "u", {})), "",
       ""},
      {"status 0 with an error", kCashApp, PayAnswer::Refused(7, "x"), "", ""},
      {"no status", kCashApp, PayAnswer::NoStatus(), "", ""},
      {"HTTP 500", kCashApp, PayAnswer::HttpStatus(500, "boom"),
       R"({"info":"","status":0,"error":{"error_code":0,"error_msg":")" + kServerError +
           R"(500-Internal Server Error, Text: boom"}})",
       "PayCenter HttpRequest server error: api=【payments/citcon_cashapp】, error=" +
           kServerError + "500-Internal Server Error, Text: boom"},
      {"an unscripted path (404)",
       "",
       {},
       R"({"info":"","status":0,"error":{"error_code":0,"error_msg":")" + kServerError +
           R"(404-Not Found, Text: "}})",
       "api=【payments/citcon_cashapp】"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // For the last case the empty list replaces the HTTP 500 script left by the case before, and
    // the path then answers 404.
    peer_.Script(kCashApp, c.api.empty() ? std::vector<PayAnswer>{} : std::vector{c.answer});
    // The peer's count runs on across the cases, so each case compares with its own starting
    // point.
    const std::size_t before = peer_.ReceivedCount();
    Replies seen;
    auto r = std::make_shared<LaunchCashAppRequest>(seen.Callback());
    LogCapture log;
    r->Post();
    ASSERT_TRUE(RunUntil([&] { return !seen.texts.empty(); }));
    // Waits until the path is free and the client has nothing pending, so that the counts below
    // are final.
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0], c.text.empty() ? c.answer.body : c.text);
    // One send takes `repeat` from 5 to 4. An HTTP error counts as an answer, so the remaining
    // attempts are not used.
    EXPECT_EQ(r->repeat, 4) << "no retry, though attempts are left";
    EXPECT_EQ(peer_.ReceivedCount(), before + 1);
    if (!c.warning.empty()) {
      EXPECT_TRUE(log.Has(c.warning)) << log.All();
    }
  }
  // The synthesized reply reads as failed, with the client's error text.
  const auto failed = PayCenterResponse::ToObject<PayCenterResponse>(cases[3].text);
  // `cases[3]` is the HTTP 500 row, so reordering the table changes what is checked here.
  EXPECT_TRUE(failed.IsFailed());
  EXPECT_EQ(failed.Status(), 0);
  EXPECT_EQ(failed.ErrorStringToUser(), "Charge Failed");
}

TEST_F(PayCenterHttpManagerTest, OneRequestPerPath) {
  // The stall keeps the first launch in flight, and its path taken, until `ReleaseStalled`.
  peer_.Script(kPaypal, {PayAnswer::Stalled(), PayAnswer::Ok()});
  peer_.Script(kCashApp, {PayAnswer::Ok()});
  Replies first, second, cash;
  PaypalLaunch(first)->Post();
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedCount() == 1; }));
  auto again = PaypalLaunch(second);
  again->Post();  // same path, still in flight: dropped
  // No variable keeps this request after the statement, yet its callback still runs: the send
  // itself keeps the request alive.
  std::make_shared<LaunchCashAppRequest>(cash.Callback())->Post();  // another path: sent
  ASSERT_TRUE(RunUntil([&] { return !cash.texts.empty(); }));
  peer_.ReleaseStalled();
  ASSERT_TRUE(RunUntil([&] { return !first.texts.empty(); }));
  ASSERT_TRUE(RunUntilIdle());
  // A dropped request gets no callback at all, not even a failure text.
  EXPECT_TRUE(second.texts.empty());
  EXPECT_EQ(again->repeat, 5) << "never sent";
  EXPECT_EQ(peer_.ReceivedOn(kPaypal).size(), 1u);
  EXPECT_EQ(peer_.ReceivedOn(kCashApp).size(), 1u);

  // Once the first has ended, the path takes a new request.
  Replies third;
  PaypalLaunch(third)->Post();
  ASSERT_TRUE(RunUntil([&] { return !third.texts.empty(); }));
  // The path's second scripted answer serves this launch; the dropped one did not use it up.
  EXPECT_EQ(peer_.ReceivedOn(kPaypal).size(), 2u);
}

TEST_F(PayCenterHttpManagerTest, OneQueryPerOrderAndTwoOrdersQueriesDoNotDropEachOther) {
  // Both orders share one path and one script, so the answers go out by arrival: the stall to the
  // first query, the reply for "PC-2" to the second.
  peer_.Script(kQuery, {PayAnswer::Stalled(), PayAnswer::Ok(QueryData("PC-2", 3))});
  Replies first, sameOrder, otherOrder;
  auto a = std::make_shared<QueryOrderRequest>("PC-1", first.Callback());
  EXPECT_TRUE(a->Get());
  // Waits until the peer has the "PC-1" query. If "PC-2" got there first, it would take the stall
  // and the answers would be swapped.
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedCount() == 1; }));
  auto again = std::make_shared<QueryOrderRequest>("PC-1", sameOrder.Callback());
  EXPECT_FALSE(again->Get()) << "the same order's query is on its way: dropped";
  auto b = std::make_shared<QueryOrderRequest>("PC-2", otherOrder.Callback());
  EXPECT_TRUE(b->Get()) << "another order's query goes";
  // "PC-2" is answered while "PC-1" is still held, so the second query is not merely queued behind
  // the first.
  ASSERT_TRUE(RunUntil([&] { return !otherOrder.texts.empty(); }));
  EXPECT_TRUE(first.texts.empty()) << "still held";
  peer_.ReleaseStalled();
  ASSERT_TRUE(RunUntil([&] { return !first.texts.empty(); }));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(sameOrder.texts.empty());
  EXPECT_EQ(again->repeat, 5) << "never sent";
  std::vector<std::string> orders;
  for (const PayCall& call : peer_.ReceivedOn(kQuery)) orders.push_back(call.Field("order_no"));
  EXPECT_EQ(orders, (std::vector<std::string>{"PC-1", "PC-2"}));
  // Once answered, the order takes a new query.
  EXPECT_TRUE(std::make_shared<QueryOrderRequest>("PC-1", nullptr)->Get());
}

TEST_F(PayCenterHttpManagerTest,
       AQueryThatNeverFinishesIsSentFiveTimesTwoSecondsApartAndNeverCalledBack) {
  struct Case {
    std::string name;
    bool closedPort;
  };
  for (const Case& c : {Case{"closed port", true}, Case{"stalls past the time-out", false}}) {
    SCOPED_TRACE(c.name);
    const std::size_t before = peer_.ReceivedCount();
    // `APIURL` is static, so the closed-port case must hand the real address back before the next
    // case runs.
    const std::string base = PayCenterHttpManager::APIURL;
    if (c.closedPort)
      PayCenterHttpManager::APIURL = PayCenterPeer::ClosedPortUrl() + "/api/v1";
    else
      peer_.Script(kQuery, {PayAnswer::Stalled()});
    Replies seen;
    auto q = std::make_shared<QueryOrderRequest>("PC-4", seen.Callback());
    q->waitName = "DepositInfoUI";
    if (!c.closedPort) q->timeout = 1;
    LogCapture log;
    std::vector<double> sends;  // game time of each send
    // A send is noticed by the drop in `repeat`. `watch` looks once per frame, so each stamp is
    // exact to one 50 ms step of game time.
    std::int32_t left = q->repeat;
    const auto watch = [&] {
      if (q->repeat != left) {
        left = q->repeat;
        sends.push_back(engine::Time::time());
      }
    };
    q->Get();
    // Called once by hand so that a send made inside `Get` is stamped with the current game time,
    // not with that of the next frame.
    watch();
    // Five attempts that each time out after 1 take some 5 s of real time, well under this limit.
    ASSERT_TRUE(RunUntilIdle(std::chrono::seconds(30), watch));
    PayCenterHttpManager::APIURL = base;

    EXPECT_TRUE(seen.texts.empty()) << "the callback never runs";
    EXPECT_EQ(q->repeat, 0);
    ASSERT_EQ(sends.size(), 5u);
    for (std::size_t i = 1; i < sends.size(); ++i) {
      // The pause of 2.0 is counted in game time and starts after an attempt has failed, so the
      // attempt's own length comes on top.
      EXPECT_GE(sends[i] - sends[i - 1], 2.0) << "send " << i;
      // A closed port fails quickly: 2.0 is 40 frames, and 2.5 leaves 10 more as slack. A stalled
      // attempt lasts 1 s of real time, in which many 50 ms frames run, so it gets no upper bound.
      if (c.closedPort) {
        EXPECT_LT(sends[i] - sends[i - 1], 2.5) << "send " << i;
      }
    }
    // The waiting cell must go away after the last failure too, although no callback runs to tell
    // the caller.
    EXPECT_FALSE(CellShown("PayC_DepositInfoUI"));
    int warnings = 0;
    for (const auto& l : log.lines)
      if (l.text.find("PayCenter HttpRequest failed: api=【client/orders/query】, error=result=") !=
          std::string::npos)
        ++warnings;
    // One warning per failed attempt, the last one included.
    EXPECT_EQ(warnings, 5) << log.All();

    // With the closed port nothing reaches the peer, so there are no calls to inspect.
    if (!c.closedPort) {
      const auto calls = peer_.Received();
      ASSERT_EQ(calls.size(), before + 5);
      std::set<std::string> nonces, stamps;
      for (std::size_t i = before; i < calls.size(); ++i) {
        EXPECT_TRUE(calls[i].Ok()) << calls[i].problem;
        nonces.insert(calls[i].Field("nonce"));
        stamps.insert(calls[i].Field("timestamp"));
      }
      // All five attempts share one nonce, but each is signed again with its own timestamp.
      EXPECT_EQ(nonces.size(), 1u);
      EXPECT_EQ(stamps.size(), 5u);
      peer_.ReleaseStalled();
    }
  }
}

TEST_F(PayCenterHttpManagerTest, ThePeerRefusesWhatItCannotVerify) {
  struct Case {
    std::string name;
    std::string appKey, secret;
    int userId;
    std::string problem;
  };
  const Case cases[] = {
      {"wrong secret", deposit_test::kAppKey, "not-the-secret!!", deposit_test::kUserId,
       "signature"},
      {"wrong app key", "other-app", deposit_test::kAppSecret, deposit_test::kUserId, "app_key"},
      {"no app key", "", deposit_test::kAppSecret, deposit_test::kUserId, "app_key"},
      {"wrong user", deposit_test::kAppKey, deposit_test::kAppSecret, 40000, "app_user_id"},
  };
  // Scripted to succeed, so a refusal in the reply comes from the peer's own checks and not from
  // the script.
  peer_.Script(kCashApp, {PayAnswer::Ok()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the request is built, because the constructor copies the key and user id into the
    // pairs. With an empty key the pair is left out of the send, and the peer reports "app_key"
    // just as for a wrong one.
    fd_->payCenterAppKey = c.appKey;
    fd_->payCenterAppSecret = c.secret;
    fd_->userId = c.userId;
    Replies seen;
    std::make_shared<LaunchCashAppRequest>(seen.Callback())->Post();
    ASSERT_TRUE(RunUntil([&] { return !seen.texts.empty(); }));
    const auto reply = PayCenterResponse::ToObject<PayCenterResponse>(seen.texts[0]);
    EXPECT_TRUE(reply.IsFailed());
    // The code 401 shows that this is the peer's own reply; a reply synthesized for an HTTP error
    // carries code 0.
    EXPECT_EQ(reply.ErrorString(), "error_code=401,error_msg=" + c.problem);
    EXPECT_EQ(peer_.Received().back().problem, c.problem);
  }
}

TEST_F(PayCenterHttpManagerTest, AJsonBodyIsSignedToo) {
  peer_.Script(kPaypal, {PayAnswer::Ok()});
  Replies seen;
  auto r = PaypalLaunch(seen);
  // Switches the body from form to JSON; the pairs, their order and the signing rule stay the
  // same.
  r->useRawData = true;
  r->Post();
  ASSERT_TRUE(RunUntil([&] { return !seen.texts.empty(); }));
  const auto calls = peer_.Received();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].contentType.starts_with("application/json")) << calls[0].contentType;
  EXPECT_TRUE(calls[0].Ok()) << calls[0].problem;
  EXPECT_EQ(calls[0].FieldNames(), kInsertionOrder);
}

TEST_F(PayCenterHttpManagerTest, DelayIsWaitedInGameTimeBeforeEverySend) {
  peer_.Script(kPaypal, {PayAnswer::Ok()});
  Replies seen;
  auto r = PaypalLaunch(seen);
  r->delayRe = 2.0f;
  r->Post();
  // 20 frames of 0.05 s make half of the 2 s delay, so the request must still be waiting.
  for (int i = 0; i < 20; ++i) scene_.Frame(0.05f);  // 1 s of game time
  EXPECT_EQ(r->repeat, 5) << "not sent yet";
  EXPECT_EQ(PayCenterHttpManager::uniqueAPIs.count(kPaypal), 1u) << "the path is held meanwhile";
  ASSERT_TRUE(RunUntil([&] { return !seen.texts.empty(); }));
  EXPECT_EQ(peer_.ReceivedCount(), 1u);
}

TEST_F(PayCenterHttpManagerTest, WithoutAManagerARequestIsDropped) {
  scene_.Destroy(manager_->gameObject());
  // Gives the destruction a frame to take effect before the requests are made.
  scene_.Frame(0.05f);
  Replies seen;
  auto r = PaypalLaunch(seen);
  r->Post();
  std::make_shared<QueryOrderRequest>("PC-5", seen.Callback())->Get();
  // Plain frames instead of `RunUntilIdle`, which would reach through `manager_` to the destroyed
  // object.
  for (int i = 0; i < 10; ++i) scene_.Frame(0.05f);
  EXPECT_TRUE(seen.texts.empty());
  EXPECT_EQ(r->repeat, 5);
  // A dropped request must not leave its path taken, or later requests on that path would be
  // dropped as well.
  EXPECT_TRUE(PayCenterHttpManager::uniqueAPIs.empty());
  EXPECT_EQ(peer_.ReceivedCount(), 0u);
}

}  // namespace
