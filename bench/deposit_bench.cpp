// The payment-center client: signing and encoding one PayPal launch, and a whole round trip of
// one order query through the transport and the in-process loopback payment center (which checks
// the signature), frames stepped back to back.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/round_trip.h"
#include "deposit/pay_center_http_manager.h"
#include "deposit/pay_center_request.h"
#include "deposit/pay_center_response.h"
#include "netkit/kit/function_define.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/net/http_request_spec.h"
#include "tests/deposit/peer/pay_center_peer.h"

namespace {

using deposit::LaunchPaypalRequest;
using deposit::PayCenterHttpManager;
using deposit::QueryOrderRequest;

// The client's settings and the loopback peer are given the same key and secret, so the signature
// the peer works out agrees with the one sent.
constexpr const char* kAppKey = "bench-app-key";
constexpr const char* kAppSecret = "0123456789abcdef";
constexpr int kUserId = 12345;

// Every send logs its signature and every reply its text: kept out of the figures.
class QuietLog {
 public:
  // Keeps the threshold found on entry, so the destructor restores it even when the benchmark
  // stops early.
  QuietLog() : previous_(engine::Log::Threshold()) {
    engine::Log::SetThreshold(engine::LogLevel::WARNING);
  }
  ~QuietLog() { engine::Log::SetThreshold(previous_); }

 private:
  engine::LogLevel previous_;
};

// Returns the component so that the round trip can fill in the address and user afterwards; the
// signing benchmark needs only the key and secret.
netkit::FunctionDefine* AddSettings(engine::Scene& scene) {
  auto* fd = scene.CreateObject("FunctionDefine")->AddComponent<netkit::FunctionDefine>();
  fd->payCenterAppKey = kAppKey;
  fd->payCenterAppSecret = kAppSecret;
  return fd;
}

void BM_PayCenterSignAndEncodeLaunch(benchmark::State& state) {
  QuietLog quiet;
  engine::Scene scene;
  AddSettings(scene);
  scene.Begin();
  for (auto _ : state) {
    // Built anew on each pass, so adding the parameters is timed along with signing and encoding.
    // The empty callback is enough because the request is not sent.
    LaunchPaypalRequest request({});
    request.AddParam("app_order_id", "2026-3-7-1772870400000-123456-12345");
    request.AddParam("amount", 5.0);
    request.AddParam("callback_url", "http://");
    request.AddParam("currency", "USD");
    engine::net::HttpRequestSpec outgoing;
    request.SetHttpFields(outgoing);
    // Using the last form value keeps the optimizer from discarding the encoding; back() requires
    // that the form is not empty.
    benchmark::DoNotOptimize(outgoing.form.back().value);
  }
  state.SetItemsProcessed(state.iterations());
}

// A rise in replies ends the wait for an answer. The failure count is not reset between passes, so
// one bad reply stops the benchmark.
class Counter {
 public:
  int replies = 0;
  int failures = 0;
  void OnResult(const std::string& text) {
    ++replies;
    const auto reply = deposit::PayCenterResponse::ToObject<deposit::QueryOrderResponse>(text);
    // The peer is scripted to answer with status 3, so another value means the reply did not
    // arrive as scripted. The data is tested before it is dereferenced.
    if (reply.IsFailed() || !reply.data || reply.data->status != 3) ++failures;
  }
};

void BM_PayCenterQueryRoundTrip(benchmark::State& state) {
  QuietLog quiet;
  deposit_test::PayCenterPeer peer(kAppKey, kAppSecret, kUserId);
  peer.Script("client/orders/query",
              {deposit_test::PayAnswer::Ok(deposit_test::QueryData("PC-1", 3))});

  engine::Scene scene;
  netkit::FunctionDefine* fd = AddSettings(scene);
  fd->payCenterUrl = peer.BaseUrl();
  scene.CreateObject("PayCenterHttpManager")->AddComponent<PayCenterHttpManager>();
  scene.Begin();
  fd->userId = kUserId;
  // One frame runs before the timed loop, so the scene's first-frame work stays out of the
  // figures.
  scene.Frame(1.0f / 60);

  // The callback is bound to this object's address, so it must stay alive while a reply can still
  // be delivered.
  Counter counter;
  const auto callback = QueryOrderRequest::delegate_OnResult::Bind<&Counter::OnResult>(&counter);
  for (auto _ : state) {
    const int before = counter.replies;
    auto request = std::make_shared<QueryOrderRequest>("PC-1", callback);
    request->AddParam("pay_status", std::int32_t{1});
    request->Get();
    // Both counters go in by reference because the callback changes them while frames are stepped.
    // With before at 4, the wait ends once replies reaches 5.
    if (!StepUntilReply(scene, counter.replies, before, counter.failures)) {
      state.SkipWithError("the round trip did not succeed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PayCenterSignAndEncodeLaunch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PayCenterQueryRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
