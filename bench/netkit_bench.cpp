// The game-server client: signing and encoding one charge creation, and a whole round trip of
// one through the transport and the in-process loopback server, frames stepped back to back.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/round_trip.h"
#include "netkit/api/charge.h"
#include "netkit/kit/function_define.h"
#include "netkit/transport/http_manager.h"
#include "netkit/transport/response.h"
#include "platform/core/scene.h"
#include "platform/net/http_request_spec.h"
#include "tests/support/loopback_http_server.h"

namespace {

using netkit::ChargeCreateRequest;
using netkit::HttpManager;

// Only fills in a request specification and sends nothing, which is why the scene here has no
// HttpManager.
void BM_NetkitSignAndEncodeChargeCreate(benchmark::State& state) {
  engine::Scene scene;
  auto* fd = scene.CreateObject("FunctionDefine")->AddComponent<netkit::FunctionDefine>();
  // A fixed key will do, as no server checks the resulting signature.
  fd->authKey = "bench-auth-key-0123456789";
  scene.Begin();
  for (auto _ : state) {
    ChargeCreateRequest request("", "paypal", 1, {});
    request.needLog = 0;
    engine::net::HttpRequestSpec outgoing;
    request.SetHttpFields(outgoing);
    // Using the last form value keeps the encoding from being optimized away; the form must not be
    // empty here.
    benchmark::DoNotOptimize(outgoing.form.back().value);
  }
  state.SetItemsProcessed(state.iterations());
}

// Receives the reply already decoded. The scripted body carries code 0, so another code counts as
// a failure, and that count lasts for the whole run.
class Counter {
 public:
  int replies = 0;
  int failures = 0;
  void OnResult(const std::shared_ptr<netkit::ChargeCreateResponse>& r) {
    ++replies;
    if (r->code != 0) ++failures;
  }
};

void BM_NetkitChargeCreateRoundTrip(benchmark::State& state) {
  engine::test_support::LoopbackHttpServer server;
  engine::test_support::ScriptedReply reply;
  reply.contentType = "application/json";
  // The body carries a data object beside the code, so decoding a charge answer is part of the
  // round trip's cost.
  reply.body = R"({"code":0,"data":{"step":"pay","charge_id":1,"order_id":"paypal_1","url":"u"}})";
  server.SetReply("/api/charge/create/", reply);

  engine::Scene scene;
  auto* fd = scene.CreateObject("FunctionDefine")->AddComponent<netkit::FunctionDefine>();
  fd->authKey = "bench-auth-key-0123456789";
  fd->payCenterUrl = server.BaseUrl();
  scene.CreateObject("HttpManager")->AddComponent<HttpManager>();
  scene.Begin();
  // Lets the components go through their first frame before timing begins.
  scene.Frame(1.0f / 60);

  Counter counter;
  const auto callback = ChargeCreateRequest::delegate_OnResult::Bind<&Counter::OnResult>(&counter);
  for (auto _ : state) {
    // Read before Post, so that even a reply delivered during that call would be noticed by the
    // wait.
    const int before = counter.replies;
    auto request = std::make_shared<ChargeCreateRequest>("", "paypal", 1, callback);
    request->needLog = 0;
    request->Post();
    // Returns false on a timeout and also when a failure has been counted, so the loop ends on the
    // first bad reply.
    if (!StepUntilReply(scene, counter.replies, before, counter.failures)) {
      state.SkipWithError("the round trip did not succeed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_NetkitSignAndEncodeChargeCreate)->Unit(benchmark::kMicrosecond);
// Runs for at least half a second, so the average covers many round trips.
BENCHMARK(BM_NetkitChargeCreateRoundTrip)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
