/*
 * Runs the whole transport against a loopback game server that is scripted per path and reports
 * how it judged each request it received. A test scripts replies, posts a request and steps frames
 * until its callback has been called or the transport is idle, then compares both ends: what the
 * caller was given and what the peer read. Game time moves 50 ms a frame while the sockets run in
 * real time. The peer and the settings object hold the same keys, and busy paths are kept in the
 * static HttpManager::uniqueAPIs.
 */
#include "netkit/transport/http_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "netkit/api/charge.h"
#include "netkit/kit/function_define.h"
#include "netkit/kit/kit_scene.h"
#include "netkit/kit/permission.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/kit/waitting_ui.h"
#include "netkit/transport/http_request.h"
#include "netkit/transport/http_resp_code.h"
#include "netkit/transport/response.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/net/http_result.h"
#include "tests/netkit/game_server_peer.h"
#include "tests/netkit/kit_state.h"
#include "tests/netkit/log_capture.h"

using netkit::ChargeCreateRequest;
using netkit::ChargeCreateResponse;
using netkit::ChargeWebviewCommitRequest;
using netkit::HttpManager;
using netkit::HttpRequest;
using netkit::HttpRespCode;
using netkit::Response;
using netkit_test::GameServerPeer;
using netkit_test::LogCapture;
using netkit_test::PeerReply;

namespace {

// Both sides are given these two keys. Tests that want a failure change only the copy in the
// settings object, so the peer goes on judging by the original.
constexpr const char* kAuthKey = "peer-auth-key-42";
constexpr const char* kEncryptKey = "abcdef0123456789";
// The same text serves as the path the peer scripts and as the busy key looked up in uniqueAPIs.
constexpr const char* kCreate = "charge/create/";
constexpr const char* kCommit = "charge/webview/commit";
constexpr const char* kCreateOk =
    R"({"code":0,"data":{"step":"pay","charge_id":1,"order_id":"paypal_77",)"
    R"("url":"https://pay.invalid/p","monitor":{"sub_string":["done"]}}})";

// The results a request's callback saw, as the reply record of the request's API.
template <class Reply = Response>
struct Seen {
  std::vector<std::shared_ptr<Reply>> replies;
  // The callback keeps a pointer to this object, so a Seen must stay in place and outlive its
  // request. Tests therefore wait for the reply or for idle before it leaves scope.
  engine::Callback<void(const std::shared_ptr<Reply>&)> Callback() {
    return [this](const std::shared_ptr<Reply>& r) { replies.push_back(r); };
  }
};

// A scene with the kit's objects and the transport, pointed at a loopback game server.
class HttpManagerTest : public ::testing::Test {
 protected:
  HttpManagerTest()
      : peer_(kAuthKey, kEncryptKey,
              {HttpManager::kEngineVersion, engine::Application::version(),
               engine::Application::platform()}) {}

  void SetUp() override {
    netkit_test::ResetKitState();
    netkit::KitObjects kit = netkit::BuildKitObjects(scene_);
    fd_ = kit.functionDefine;
    ui_ = kit.waittingUI;
    // This must be set before the first frame, as Start takes the base URL from it. A test that
    // needs another address later writes HttpManager::GSAPIURL directly.
    fd_->payCenterUrl = peer_.BaseUrl();
    fd_->authKey = kAuthKey;
    fd_->messageEncryptKey = kEncryptKey;
    manager_ = scene_.CreateObject("HttpManager")->AddComponent<HttpManager>();
    scene_.Begin();
    scene_.Frame(0.02f);  // Start: the base URL
  }
  void TearDown() override { netkit_test::ResetKitState(); }

  // Steps frames of 50 ms of game time (so pauses pass quickly) while real time lets the
  // loopback exchange happen; stops when `done` holds or after `limit` of real time.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested after each frame and once more at the deadline, so a result that
    // arrives in the last moment still counts.
    while (std::chrono::steady_clock::now() < end) {
      scene_.Frame(0.05f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Runs until the request's path is free again and nothing is pending in the client.
  bool RunUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    // Both halves are needed: a request that waits out a delay or a pause has nothing pending in
    // the client but still holds its path, so an empty client alone does not mean that the work is
    // done.
    return RunUntil(
        [&] { return HttpManager::uniqueAPIs.empty() && manager_->client()->PendingCount() == 0; },
        limit);
  }
  std::shared_ptr<HttpRequest> Plain(const std::string& api, Seen<>& seen) {
    auto r = std::make_shared<HttpRequest>(seen.Callback());
    r->api = api;
    return r;
  }

  // Members are destroyed in reverse order, so the peer, declared first, is still there while the
  // scene and the manager in it are torn down.
  GameServerPeer peer_;
  engine::Scene scene_;
  netkit::FunctionDefine* fd_ = nullptr;
  netkit::WaittingUI* ui_ = nullptr;
  HttpManager* manager_ = nullptr;
};

TEST_F(HttpManagerTest, ChargeCreationRoundTrip) {
  peer_.Script(kCreate, {{200, kCreateOk}});
  Seen<ChargeCreateResponse> seen;
  auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 1, seen.Callback());
  // The name under which the waiting cell is shown; the cell must be gone again by the time the
  // callback has been seen.
  req->waitName = "DepositInfoUI";
  req->Post();
  EXPECT_TRUE(ui_->HasOpenedUI()) << "shown right after the send";
  EXPECT_EQ(HttpManager::uniqueAPIs.count(kCreate), 1u);
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));

  ASSERT_EQ(seen.replies.size(), 1u);
  const auto& reply = seen.replies[0];
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 0);
  ASSERT_TRUE(reply->data);
  EXPECT_EQ(reply->data->order_id, "paypal_77");
  EXPECT_EQ(reply->data->monitor.sub_string, std::vector<std::string>{"done"});
  EXPECT_FALSE(ui_->HasOpenedUI());
  EXPECT_TRUE(HttpManager::uniqueAPIs.empty());
  EXPECT_TRUE(req->signature.empty()) << "signing text wiped when the request ended";

  const auto got = peer_.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_EQ(got[0].api, kCreate);
  EXPECT_TRUE(got[0].headersOk) << got[0].problem;
  EXPECT_TRUE(got[0].signatureOk) << got[0].problem;
  // On the first attempt the fields travel in the order they were added, with the timestamp and
  // signature at the end.
  EXPECT_EQ(got[0].FieldNames(),
            (std::vector<std::string>{"name", "charge_id", "timestamp", "signature"}));
  EXPECT_EQ(got[0].Field("name"), "paypal");
  EXPECT_EQ(got[0].Field("charge_id"), "1");
}

TEST_F(HttpManagerTest, WrongAuthKeyIsRefusedByThePeerWithSignError) {
  peer_.Script(kCreate, {{200, kCreateOk}});
  // The scene has already started, yet the change takes effect: the key is read when a request is
  // signed, not once at start-up.
  fd_->authKey = "not-the-server-key";
  LogCapture log;
  Seen<> seen;
  // No pointer to the request is kept here, so the transport itself has to hold it until the reply
  // is in.
  std::make_shared<ChargeCreateRequest>("", "paypal", 1, seen.Callback())->Post();
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies[0]->code, HttpRespCode::SignError);
  EXPECT_TRUE(log.Has("签名错误：code=1099 api=charge/create/"));
  const auto got = peer_.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].headersOk);
  EXPECT_FALSE(got[0].signatureOk);
}

TEST_F(HttpManagerTest, RetriesResendSortedFieldsWithTheSameTimestampAndSignature) {
  peer_.Script(kCommit, {{500, "busy"}, {500, "busy"}, {200, R"({"code":0,"data":{"status":3}})"}});
  Seen<netkit::ChargeWebviewCommitResponse> seen;
  auto req = std::make_shared<ChargeWebviewCommitRequest>("o-1", "https://end.invalid", "a=b",
                                                          seen.Callback());
  req->Post();
  // The reply is awaited first and the idle state after it, so the counts below cannot miss a
  // request that is still on its way.
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));
  ASSERT_TRUE(RunUntilIdle());

  const auto got = peer_.Received();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].FieldNames(), (std::vector<std::string>{"order_id", "end_url", "url_params",
                                                           "timestamp", "signature"}));
  // From the second attempt on the names are sorted, end_url, order_id, timestamp, url_params,
  // while the signature stays last, outside the sort.
  for (std::size_t i = 1; i < got.size(); ++i) {
    EXPECT_EQ(got[i].FieldNames(), (std::vector<std::string>{"end_url", "order_id", "timestamp",
                                                             "url_params", "signature"}));
  }
  for (const auto& r : got) {
    EXPECT_TRUE(r.signatureOk) << r.problem;
    // The signature covers the timestamp, so a retry must repeat both together; a new timestamp
    // with the old signature would not match at the peer.
    EXPECT_EQ(r.Field("timestamp"), got[0].Field("timestamp"));
    EXPECT_EQ(r.Field("signature"), got[0].Field("signature"));
  }
  // CallOnceWhenError: the two failures stay silent; the reply reaches the callback once.
  ASSERT_EQ(seen.replies.size(), 1u);
  EXPECT_EQ(seen.replies[0]->code, 0);
  const auto& commit = seen.replies[0];
  ASSERT_TRUE(commit && commit->data);
  EXPECT_EQ(commit->data->status, 3);
  // The request starts with five attempts; two failures and one success use three, which leaves 2.
  EXPECT_EQ(req->repeat, 2);
}

TEST_F(HttpManagerTest, RepliesFollowTheRuleOfTheirCode) {
  struct Case {
    std::string name;
    PeerReply reply;
    bool zip;
    int callbacks;          // 0 or 1
    int code;               // when called back
    std::string errorPart;  // in the reply's error
    std::string logPart;    // in the log
  };
  // Codes sent by the server reach the caller unchanged, even a negative one such as -9, while a
  // failed HTTP status, unpacking or parse is given one of HttpRespCode's own values. Three of the
  // codes, 1128, 1129 and 1204, end the request without calling back.
  const Case cases[] = {
      {"success", {200, kCreateOk}, false, 1, 0, "", ""},
      {"server error",
       {200, R"({"code":1000})"},
       false,
       1,
       1000,
       "",
       "服务器错误：code=1000 api=charge/create/"},
      {"sign error",
       {200, R"({"code":1099})"},
       false,
       1,
       1099,
       "",
       "签名错误：code=1099 api=charge/create/"},
      {"relogin", {200, R"({"code":1100})"}, false, 1, 1100, "", ""},
      {"will stop, path not listed", {200, R"({"code":1128})"}, false, 0, 0, "", ""},
      {"server stopped", {200, R"({"code":1129})"}, false, 0, 0, "", ""},
      {"no account", {200, R"({"code":1204})"}, false, 0, 0, "", ""},
      {"other code",
       {200, R"({"code":1102,"message":"bonus"})"},
       false,
       1,
       1102,
       "",
       "<color=orange>"},
      {"negative code from the server", {200, R"({"code":-9})"}, false, 1, -9, "", "code=-9"},
      {"http 500",
       {500, "boom"},
       false,
       1,
       HttpRespCode::HttpClientError,
       "[charge/create/]: error=Request Successfully, but server error. Status Code: 500-",
       "Text: boom"},
      {"empty body",
       {200, ""},
       false,
       1,
       HttpRespCode::UnZipFail,
       "[charge/create/]: error=解压 http text 失败",
       ""},
      {"null", {200, "null"}, false, 1, HttpRespCode::SerializeFail, "", ""},
      {"not json", {200, "<html>oops</html>"}, false, 1, HttpRespCode::SerializeFail, "", ""},
      {"packed reply", {200, kCreateOk, true}, true, 1, 0, "", ""},
      {"plain reply to a packed request", {200, kCreateOk}, true, 1, 0, "", ""},
      {"bad packing", {200, "bm90IHpsaWI="}, true, 1, HttpRespCode::UnZipFail, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row scripts its own single reply, but the peer's record of requests goes on growing,
    // which the count after the loop relies on.
    peer_.Script(kCreate, {c.reply});
    LogCapture log;
    Seen<> seen;
    auto req = Plain(kCreate, seen);
    // Packing is asked for by the request, but the reply may come either way: one row shows a
    // plain body still being read, another a body that cannot be unpacked.
    if (c.zip) req->UseGZipCompress();
    req->Post();
    // Waiting for a callback would hang on the rows that have none. Idle also means the path is
    // free, without which the next row's request to the same path would be dropped.
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(static_cast<int>(seen.replies.size()), c.callbacks);
    if (c.callbacks) {
      EXPECT_EQ(seen.replies[0]->code, c.code) << seen.replies[0]->error;
      // Searching for an empty text succeeds at position 0, so a row that leaves errorPart empty
      // does not check the error at all.
      EXPECT_NE(seen.replies[0]->error.find(c.errorPart), std::string::npos)
          << seen.replies[0]->error;
    }
    if (!c.logPart.empty()) {
      EXPECT_TRUE(log.Has(c.logPart)) << log.All();
    }
  }
  // Every one of them was a single attempt with a good signature.
  for (const auto& r : peer_.Received()) {
    EXPECT_TRUE(r.signatureOk && r.headersOk) << r.problem;
  }
  EXPECT_EQ(peer_.ReceivedCount(), std::size(cases));
}

TEST_F(HttpManagerTest, CodeZeroWithoutDataReachesTheCallerWithNoData) {
  peer_.Script(kCreate, {{200, R"({"code":0})"}});
  Seen<ChargeCreateResponse> seen;
  std::make_shared<ChargeCreateRequest>("", "paypal", 1, seen.Callback())->Post();
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));
  const auto& reply = seen.replies[0];
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, 0);
  // Success does not promise data: a caller has to test the optional before it reads from it, even
  // when the code is 0.
  EXPECT_FALSE(reply->data.has_value());
}

TEST_F(HttpManagerTest, PathsWithoutParserOrHandling) {
  peer_.Script("client/report", {{200, R"({"code":0})"}});
  peer_.Script("rank/info", {{200, R"({"code":0})"}});
  Seen<> report, unknown;
  Plain("client/report", report)->Post();
  Plain("rank/info", unknown)->Post();
  // The first request has no callback to wait for, so its arrival is seen at the peer instead.
  // Only after the idle wait below does an empty list prove that its reply was swallowed.
  ASSERT_TRUE(RunUntil([&] { return !unknown.replies.empty() && peer_.ReceivedCount() == 2; }));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(report.replies.empty()) << "client/report never reaches a callback";
  ASSERT_EQ(unknown.replies.size(), 1u);
  // The body is well-formed JSON with code 0, but with no parser registered for the path the reply
  // still ends as a failure.
  EXPECT_EQ(unknown.replies[0]->code, HttpRespCode::SerializeFail);
  EXPECT_EQ(unknown.replies[0]->error, "[rank/info]: error=未注册解析器");
}

TEST_F(HttpManagerTest, StalledReplyTimesOutOnceWithoutRetry) {
  // The last value makes the peer hold the reply back until ReleaseStalled, so the request arrives
  // but no answer does.
  peer_.Script(kCreate, {{200, kCreateOk, false, {}, true}});
  Seen<> seen;
  auto req = Plain(kCreate, seen);
  req->timeout = 1;
  req->Post();
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }, std::chrono::seconds(5)));
  // Released only after the timeout has been reported: the reply that now comes late must not
  // cause a second callback.
  peer_.ReleaseStalled();
  ASSERT_TRUE(RunUntilIdle());
  ASSERT_EQ(seen.replies.size(), 1u);
  EXPECT_EQ(seen.replies[0]->code, HttpRespCode::TimedOut);
  EXPECT_EQ(seen.replies[0]->error.rfind("result=TimedOut, error=", 0), 0u)
      << seen.replies[0]->error;
  EXPECT_EQ(peer_.ReceivedCount(), 1u);
}

TEST_F(HttpManagerTest, UnreachableServer) {
  std::string closed;
  {
    // A peer is started just to learn an address and is destroyed at the end of the block, so it
    // no longer listens there when the requests go out.
    GameServerPeer gone(kAuthKey, kEncryptKey, {});
    closed = gone.BaseUrl();
  }
  HttpManager::GSAPIURL = closed + "/api";
  LogCapture log;

  // The web-view commit: five attempts with no pause, one callback after the last.
  Seen<> commit;
  auto req = std::make_shared<ChargeWebviewCommitRequest>("o-2", "", "", commit.Callback());
  EXPECT_EQ(req->Params.size(), 1u);
  req->Post();
  ASSERT_TRUE(RunUntilIdle());
  // Every attempt is used up, yet the single callback carries the outcome: the failures before the
  // last one are not reported to the caller.
  EXPECT_EQ(req->repeat, 0);
  ASSERT_EQ(commit.replies.size(), 1u);
  EXPECT_LT(commit.replies[0]->code, 0);
  EXPECT_NE(commit.replies[0]->error.find("result="), std::string::npos);

  // Three attempts without CallOnceWhenError: one callback per failed attempt.
  Seen<> plain;
  auto three = Plain(kCreate, plain);
  three->repeat = 3;
  three->repeatSpace = 0.5f;  // game time, stepped quickly by the test
  three->Post();
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(plain.replies.size(), 3u);
  // How often a failure is reported differs between the two requests, but the code for it must be
  // the same.
  for (const auto& r : plain.replies) EXPECT_EQ(r->code, commit.replies[0]->code);
  EXPECT_TRUE(log.Has("api=【charge/webview/commit】, error=result="));
}

TEST_F(HttpManagerTest, BusyPathDropsTheSecondRequestAndFreesWhenDone) {
  // The first reply is held back to keep the path busy for as long as the test needs; the second
  // is meant for the third request, since the one in between never arrives.
  peer_.Script(kCreate, {{200, kCreateOk, false, {}, true}, {200, kCreateOk}});
  Seen<> first, second;
  std::make_shared<ChargeCreateRequest>("", "paypal", 1, first.Callback())->Post();
  // The first request is known to be at the peer before the second is posted, so the two are sure
  // to overlap.
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedCount() == 1; }));
  std::make_shared<ChargeCreateRequest>("", "cash_app", 2, second.Callback())->Post();
  // Half a second of game time, in which a request that was queued and not dropped could still be
  // sent.
  for (int i = 0; i < 10; ++i) scene_.Frame(0.05f);
  peer_.ReleaseStalled();
  ASSERT_TRUE(RunUntil([&] { return !first.replies.empty(); }));
  ASSERT_TRUE(RunUntilIdle());
  // A dropped request gets no callback, not even an error, so a caller must not wait for one.
  EXPECT_TRUE(second.replies.empty());
  EXPECT_EQ(peer_.ReceivedCount(), 1u);

  // Once the first has ended the path takes a new request.
  Seen<> third;
  std::make_shared<ChargeCreateRequest>("", "cash_app", 2, third.Callback())->Post();
  ASSERT_TRUE(RunUntil([&] { return !third.replies.empty(); }));
  EXPECT_EQ(peer_.ReceivedCount(), 2u);
}

TEST_F(HttpManagerTest, OneCommitPerOrderAndTwoOrdersCommitsDoNotDropEachOther) {
  const std::string paid = R"({"code":0,"data":{"status":3}})";
  peer_.Script(kCommit, {{200, paid, false, {}, true}, {200, paid}});
  Seen<netkit::ChargeWebviewCommitResponse> first, sameOrder, otherOrder;
  EXPECT_TRUE(
      std::make_shared<ChargeWebviewCommitRequest>("paypal_1", "", "", first.Callback())->Post());
  // Waiting here also fixes the order in which the peer sees the two orders, which the indexes at
  // the end depend on.
  ASSERT_TRUE(RunUntil([&] { return peer_.ReceivedCount() == 1; }));
  // The end URL differs but the order does not: the busy key follows the order id, not the whole
  // set of fields.
  EXPECT_FALSE(std::make_shared<ChargeWebviewCommitRequest>("paypal_1", "https://x/done", "",
                                                            sameOrder.Callback())
                   ->Post())
      << "the same order's commit is on its way: dropped";
  EXPECT_TRUE(
      std::make_shared<ChargeWebviewCommitRequest>("paypal_2", "", "", otherOrder.Callback())
          ->Post())
      << "another order's commit goes";
  // The first order's reply is still held back at this point, so the second one completes while
  // the first is in flight.
  ASSERT_TRUE(RunUntil([&] { return !otherOrder.replies.empty(); }));
  peer_.ReleaseStalled();
  ASSERT_TRUE(RunUntil([&] { return !first.replies.empty(); }));
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_TRUE(sameOrder.replies.empty());
  const std::vector<netkit_test::PeerRequest> got = peer_.Received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Field("order_id"), "paypal_1");
  EXPECT_EQ(got[1].Field("order_id"), "paypal_2");
}

TEST_F(HttpManagerTest, GetCarriesTheSignedPairsInTheQuery) {
  peer_.Script(kCreate, {{200, kCreateOk}});
  Seen<> seen;
  auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 1, seen.Callback());
  // The value contains the separator of a query string. Unescaped, it would arrive as note=a and a
  // stray field b, so reading it back whole shows that it was encoded.
  req->AddParam("note", "a&b");
  req->Get();
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies[0]->code, 0);
  const auto got = peer_.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "GET");
  EXPECT_TRUE(got[0].signatureOk) << got[0].problem;
  // In a query the signature comes first and the other pairs follow sorted by name, unlike the
  // first attempt of a POST, which keeps the order of adding.
  EXPECT_EQ(got[0].FieldNames(),
            (std::vector<std::string>{"signature", "charge_id", "name", "note", "timestamp"}));
  EXPECT_EQ(got[0].Field("note"), "a&b");
}

TEST_F(HttpManagerTest, DelayIsWaitedInGameTimeBeforeTheAttempt) {
  peer_.Script(kCreate, {{200, kCreateOk}});
  Seen<> seen;
  auto req = Plain(kCreate, seen);
  req->delayReq = 2.0f;
  req->Post();
  for (int i = 0; i < 20; ++i) scene_.Frame(0.05f);  // 1 s of game time
  // One of the two seconds has passed. Nothing is in the client yet, although the request has been
  // accepted and its path is taken.
  EXPECT_EQ(manager_->client()->PendingCount(), 0u);
  EXPECT_EQ(req->repeat, 1) << "no attempt taken yet";
  EXPECT_EQ(HttpManager::uniqueAPIs.count(kCreate), 1u) << "the path is held while waiting";
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(peer_.ReceivedCount(), 1u);
}

TEST_F(HttpManagerTest, DroppedWithoutManagerOrWhenNotAllowed) {
  Seen<> seen;
  auto req = Plain(kCreate, seen);
  req->doWithNoToken = false;
  req->Post();
  // A request that is not allowed must leave no busy key behind, or later requests to the path
  // would be dropped for good.
  EXPECT_TRUE(HttpManager::uniqueAPIs.empty());
  scene_.Destroy(manager_->gameObject());
  // The manager is gone after this frame, so manager_ must not be used below; the request posted
  // next has nothing to carry it and is dropped quietly.
  scene_.Frame(0.05f);
  Plain(kCreate, seen)->Post();
  for (int i = 0; i < 10; ++i) scene_.Frame(0.05f);
  EXPECT_TRUE(seen.replies.empty());
  EXPECT_EQ(peer_.ReceivedCount(), 0u);
}

TEST_F(HttpManagerTest, EncryptedEnvelopeReachesThePeer) {
  fd_->isOpenMessageEncrypt = true;
  peer_.Script(kCreate, {{200, kCreateOk}});
  Seen<> seen;
  auto req = std::make_shared<ChargeCreateRequest>("", "paypal", 4, seen.Callback());
  // The message encryption switch in the settings and this call on the request are both set before
  // the send.
  req->UseEncrypt();
  req->Post();
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies[0]->code, 0);
  const auto got = peer_.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0].envelope);
  EXPECT_TRUE(got[0].signatureOk) << got[0].problem;
  // The peer reads this field from the opened envelope, so the value has gone through encryption
  // and back.
  EXPECT_EQ(got[0].Field("charge_id"), "4");
  EXPECT_EQ(got[0].body.find("paypal"), std::string::npos) << "nothing in the clear";
  EXPECT_TRUE(req->encryptSignature.empty());

  // Without a usable key the request is not sent at all, and fails like a transport error.
  fd_->messageEncryptKey = "short";
  Seen<> failed;
  auto bad = std::make_shared<ChargeCreateRequest>("", "paypal", 4, failed.Callback());
  bad->UseEncrypt();
  bad->Post();
  ASSERT_TRUE(RunUntil([&] { return !failed.replies.empty(); }));
  EXPECT_EQ(failed.replies[0]->code, HttpRespCode::Error);
  // Still the one request from the first half: a body that could not be encrypted is not sent in
  // the clear instead.
  EXPECT_EQ(peer_.ReceivedCount(), 1u);
}

TEST_F(HttpManagerTest, NetworkTextCannotForgeLogLinesNorDoSecretsReachTheLog) {
  // In the raw string \n is a JSON escape, so it becomes a real line break only when the reply is
  // parsed. That is the text which could start a line of its own in the log.
  peer_.Script(kCreate, {{200, R"({"code":1102,"message":"x\n[error] forged","error":"e\r\n"})"}});
  LogCapture log;
  Seen<> seen;
  Plain(kCreate, seen)->Post();
  ASSERT_TRUE(RunUntil([&] { return !seen.replies.empty(); }));
  EXPECT_EQ(seen.replies[0]->message, "x\n[error] forged");  // the caller gets it as sent
  // The log must show a backslash and an n in place of the line break, which keeps the whole
  // message on one line.
  EXPECT_TRUE(log.Has("message=x\\n[error] forged"));
  for (const auto& l : log.lines) {
    EXPECT_EQ(l.text.find("\n[error] forged"), std::string::npos) << l.text;
    EXPECT_EQ(l.text.find(kAuthKey), std::string::npos) << l.text;
  }
}

// The reply body is read as UTF-8 text, ill-formed bytes replaced, before it is mapped: a
// stray byte in a message must not turn a successful reply into a mapping failure.
TEST_F(HttpManagerTest, ReplyWithIllFormedUtf8IsReadAsText) {
  std::vector<std::shared_ptr<ChargeCreateResponse>> creates;
  auto req = std::make_shared<ChargeCreateRequest>(
      "", "paypal", 9,
      [&](const std::shared_ptr<ChargeCreateResponse>& r) { creates.push_back(r); });
  req->repeat = 0;  // the attempt has been taken
  engine::net::HttpResult finished;
  finished.state = engine::net::HttpRequestState::FINISHED;
  finished.status = 200;
  finished.success = true;
  // The byte E9 opens a three-byte UTF-8 sequence, but a quote follows it, so the sequence is
  // broken. It is written as an escape followed by a backslash because a hex escape takes in every
  // hex digit after it.
  finished.body =
      "{\"code\":0,\"message\":\"caf\xE9\",\"data\":{\"step\":\"pay\",\"order_id\":\"paypal_9\"}}";
  // The result is handed straight to the reply rules, with no exchange over the peer; true means
  // that the reply has been dealt with and no retry is due.
  EXPECT_TRUE(manager_->DoResponse(req, finished));
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0]->code, HttpRespCode::Succ) << creates[0]->error;
  // EF BF BD is U+FFFD, the replacement character: one bad byte becomes one such character and the
  // text before it is kept.
  EXPECT_EQ(creates[0]->message, "caf\xEF\xBF\xBD");
  const auto& create = creates[0];
  ASSERT_TRUE(create && create->data);
  EXPECT_EQ(create->data->order_id, "paypal_9");
}

}  // namespace
