/*
 * Drives the request pump through a small client component, with no server needed. Submit takes a
 * busy key and starts the attempts; the client's Update pumps the HTTP client, each finished
 * attempt comes back through Answer, and Ended closes the request. The client's flags choose
 * whether a reply counts as handled, whether a retry is allowed and whether a body can be made.
 * The set of busy keys is static, so the fixture clears it before each case.
 */
#include "netkit/transport/request_pump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "netkit/transport/pumped_request.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "tests/netkit/kit_state.h"
#include "tests/netkit/log_capture.h"

namespace {

using engine::net::HttpRequestState;
using engine::net::HttpResult;
using netkit::PumpedRequest;
using netkit::RequestPump;

// A request that counts its encodings.
class CountedRequest : public PumpedRequest {
 public:
  // Requests of this class share one api and so one busy key, unless a test gives them a
  // uniqueKey.
  CountedRequest() : PumpedRequest(0, 5) { api = "orders/query"; }
  float delay = 0;
  int encodings = 0;

  float AttemptDelay() const override { return delay; }
  const std::string& WaitCellName() const override { return cell_; }
  // The three encoders share one counter. The tests expect it to rise by one per attempt, so
  // exactly one of them may run for each send, whether GET or POST.
  void SetHttpFields(engine::net::HttpRequestSpec&) override { ++encodings; }
  std::string GenGetParams() override { return ++encodings, "a=1"; }
  std::string GenPostByteData() override { return ++encodings, "{}"; }

 private:
  std::string cell_;
};

// A client over the pump whose server address the HTTP client refuses at once, so that every
// attempt fails without a network; it records what the pump hands it.
class FakeClient : public engine::Component, private RequestPump::Face {
  ENGINE_COMPONENT(FakeClient)
 public:
  // The pump works on this very set and not on a copy: the tests see keys appear in it after
  // Submit and vanish after Close.
  static inline std::set<std::string> busy;

  struct Answered {
    const PumpedRequest* request;
    HttpRequestState state;
    std::string error;
    double time;
    bool keyHeld;
  };

  // The conversion to the privately inherited Face is possible only inside this class, so the
  // client opens the pump itself. Nothing can be submitted before this has run.
  void Awake() override { pump.Open(*this); }
  void Update() override { pump.Pump(); }

  RequestPump pump{busy};
  bool handles = false;  // the reply rules' answer
  bool mayRetry = true;
  bool refuseBody = false;
  std::vector<Answered> answers;
  int ended = 0;

 private:
  engine::Coroutine Run(engine::Routine routine) override {
    return StartCoroutine(std::move(routine));
  }
  const std::string& BaseUrl() const override { return url_; }
  engine::Result<std::string> RawBody(PumpedRequest& request) override {
    if (refuseBody) return engine::Error{"no body today"};
    return request.GenPostByteData();
  }
  bool Answer(const std::shared_ptr<PumpedRequest>& request, const HttpResult& result) override {
    // The state of the key is recorded before Free below gives it up; in the other order keyHeld
    // would be false every time.
    answers.push_back({request.get(), result.state, result.error, engine::Time::time(),
                       busy.count(request->BusyKey()) > 0});
    pump.Free(*request);
    return handles;
  }
  bool MayRetry(const PumpedRequest&) const override { return mayRetry; }
  void Ended(PumpedRequest&) override { ++ended; }

  std::string url_ = "nohttp://127.0.0.1";
};

class RequestPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    netkit_test::ResetKitState();
    FakeClient::busy.clear();
    client_ = scene_.CreateObject("Client")->AddComponent<FakeClient>();
    scene_.Begin();
  }
  void TearDown() override { netkit_test::ResetKitState(); }

  // Frames of 50 ms of game time until `done` holds, at most 5 s of real time.
  bool RunUntil(const std::function<bool()>& done) {
    // Two clocks run here: delays and pauses pass in game time, 0.25 s in about five frames, while
    // the HTTP client works in real time, which the short sleep grants it. At least one frame runs
    // before the condition is tested.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      scene_.Frame(0.05f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::shared_ptr<CountedRequest> Request(int attempts) {
    auto r = std::make_shared<CountedRequest>();
    // repeat counts the attempts still left and falls by one with each attempt taken.
    r->repeat = attempts;
    return r;
  }

  engine::Scene scene_;
  FakeClient* client_ = nullptr;
};

TEST_F(RequestPumpTest, AFailingRequestIsSentOncePerAttemptAndHoldsItsKeyThroughThePauses) {
  auto r = Request(3);
  r->delay = 0.25f;
  r->repeatSpace = 0.5f;
  ASSERT_TRUE(client_->pump.Submit(r, true));
  EXPECT_TRUE(r->isGet);
  EXPECT_EQ(r->encodings, 0) << "the first send waits for the delay";

  auto same = Request(1);
  EXPECT_FALSE(client_->pump.Submit(same, false)) << "the same busy key is dropped";
  auto other = Request(1);
  other->uniqueKey = "orders/query#7";
  EXPECT_TRUE(client_->pump.Submit(other, false)) << "another key is sent";

  // Two requests end, the delayed one and the one with its own key; the dropped one must not reach
  // Ended at all.
  ASSERT_TRUE(RunUntil([&] { return client_->ended == 2; }));
  ASSERT_EQ(client_->answers.size(), 4u);
  EXPECT_EQ(client_->answers[0].request, other.get()) << "no delay before its attempt";
  EXPECT_EQ(other->encodings, 1);
  // With the other request's single answer removed, indexes 0 to 2 are the three attempts of the
  // delayed request.
  client_->answers.erase(client_->answers.begin());
  EXPECT_EQ(r->encodings, 3) << "every attempt encodes and signs anew";
  EXPECT_EQ(r->repeat, 0);
  EXPECT_GE(client_->answers[0].time, 0.25);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(client_->answers[i].state, HttpRequestState::ERROR);
    // Answer frees the key every time, so finding it held at the second and third answer means it
    // was taken again for the retry.
    EXPECT_TRUE(client_->answers[i].keyHeld) << "held until the client's rules free it";
    if (i > 0) {
      // 0.5 s of pause plus 0.25 s of delay makes 0.75 s; the small tolerance absorbs rounding in
      // the summed frame times.
      EXPECT_GE(client_->answers[i].time - client_->answers[i - 1].time, 0.75 - 1e-6)
          << "the pause before the retry, then the delay before its attempt";
    }
  }
  EXPECT_EQ(same->encodings, 0);
  EXPECT_TRUE(FakeClient::busy.empty());
  EXPECT_EQ(client_->pump.client()->PendingCount(), 0u);
}

TEST_F(RequestPumpTest, AnAttemptEndsTheRequestWhenHandledOrWhenTheClientRefusesARetry) {
  for (const bool handled : {true, false}) {
    client_->answers.clear();
    client_->ended = 0;
    client_->handles = handled;
    client_->mayRetry = false;
    auto r = Request(4);
    ASSERT_TRUE(client_->pump.Submit(r, false));
    ASSERT_TRUE(RunUntil([&] { return client_->ended == 1; })) << handled;
    // Five seconds of game time in which a wrongly scheduled retry would show up as a second
    // answer.
    for (int i = 0; i < 10; ++i) scene_.Frame(0.5f);
    EXPECT_EQ(client_->answers.size(), 1u) << handled;
    // One of the four attempts is used and the other three are given up, not run down to zero.
    EXPECT_EQ(r->repeat, 3) << handled;
  }
}

TEST_F(RequestPumpTest, ABodyThatCannotBeMadeFailsTheAttemptUnsentInTheNextFrame) {
  client_->refuseBody = true;
  auto r = Request(1);
  // Raw data makes the pump ask the client for the body through RawBody, which is set to return an
  // error here.
  r->useRawData = true;
  ASSERT_TRUE(client_->pump.Submit(r, false));
  EXPECT_EQ(client_->pump.client()->PendingCount(), 0u) << "nothing was sent";
  EXPECT_TRUE(client_->answers.empty()) << "never inside the send";
  scene_.Frame(0.05f);
  scene_.Frame(0.05f);
  ASSERT_EQ(client_->answers.size(), 1u);
  EXPECT_EQ(client_->answers[0].state, HttpRequestState::ERROR);
  EXPECT_EQ(client_->answers[0].error, "no body today");
  EXPECT_EQ(client_->ended, 1);
}

TEST_F(RequestPumpTest, ClosingFreesEveryKeyAndDropsWhatIsInFlight) {
  // Two attempts are granted, so a retry would still be due if closing stopped just the current
  // one.
  ASSERT_TRUE(client_->pump.Submit(Request(2), false));
  ASSERT_EQ(FakeClient::busy.size(), 1u);
  client_->pump.Close();
  EXPECT_FALSE(client_->pump.IsOpen());
  EXPECT_TRUE(FakeClient::busy.empty());
  for (int i = 0; i < 5; ++i) scene_.Frame(0.05f);
  EXPECT_TRUE(client_->answers.empty()) << "a request in flight never finishes";
}

TEST(RequestPumpDeliver, ACallbackThatThrowsIsLoggedAndGoesNoFurther) {
  netkit_test::LogCapture log;
  int ran = 0;
  RequestPump::Deliver("SomeClient", "a/b", [&] { ++ran; });
  EXPECT_NO_THROW(
      RequestPump::Deliver("SomeClient", "a/b", [] { throw std::runtime_error("bad\nline"); }));
  // An int is not a std::exception and has no text to show, so its log line ends at "failed",
  // without the colon and reason of the first.
  EXPECT_NO_THROW(RequestPump::Deliver("SomeClient", "a/b", [] { throw 7; }));
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].level, engine::LogLevel::ERROR);
  EXPECT_EQ(log.lines[0].text.rfind("SomeClient: the callback of api=a/b failed: bad", 0), 0u);
  EXPECT_EQ(log.lines[0].text.find('\n'), std::string::npos) << "escaped";
  EXPECT_EQ(log.lines[1].text, "SomeClient: the callback of api=a/b failed");
}

}  // namespace
