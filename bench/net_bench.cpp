// One request and its reply through the HTTP client and the in-process loopback server, pumped
// the way the frame loop pumps it (here without the pause between frames).
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/net/http_client.h"
#include "tests/support/loopback_http_server.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpRequestSpec;
using engine::net::HttpRequestState;
using engine::net::HttpResult;

// The request is built by makeSpec inside the timed loop, so its construction is part of the
// measured cost; the server and client are set up once, outside it.
void RoundTrip(benchmark::State& state, HttpRequestSpec (*makeSpec)(const std::string& url)) {
  engine::test_support::LoopbackHttpServer server;
  engine::test_support::ScriptedReply reply;
  reply.body = "{\"code\":0,\"message\":\"ok\"}";
  server.SetReply("/api/bench", reply);
  const std::string url = server.Url("/api/bench");
  HttpClient client;

  for (auto _ : state) {
    // done ends the wait whatever the result, while finished is set only for a completed and
    // successful exchange. A failed request therefore stops the benchmark at once instead of
    // waiting for the deadline.
    bool done = false;
    bool finished = false;
    client.Send(makeSpec(url), [&](const HttpResult& result) {
      done = true;
      finished = result.state == HttpRequestState::FINISHED && result.success;
    });
    // Five seconds of real time bound the wait, so a lost reply cannot hang the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < deadline) client.Pump();
    // A timeout leaves finished false as well, so this one test covers both a missing and a failed
    // reply.
    if (!finished) {
      state.SkipWithError("the round trip did not finish");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

HttpRequestSpec GetSpec(const std::string& url) { return HttpRequestSpec::Get(url); }

// The values are fixed text, the signature included, so the figures hold form encoding but no
// signing.
HttpRequestSpec FormSpec(const std::string& url) {
  return HttpRequestSpec::PostForm(url,
                                   {{"name", "paypal"},
                                    {"charge_id", "1"},
                                    {"timestamp", "1700000000"},
                                    {"signature", "0123456789abcdef0123456789abcdef01234567"}});
}

// Both benchmarks use the same path and scripted reply, so their difference comes from the
// request's method and form body.
void BM_HttpLoopbackGet(benchmark::State& state) { RoundTrip(state, &GetSpec); }
void BM_HttpLoopbackFormPost(benchmark::State& state) { RoundTrip(state, &FormSpec); }

BENCHMARK(BM_HttpLoopbackGet)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_HttpLoopbackFormPost)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
