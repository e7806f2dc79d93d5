// One frame of the engine with 500 objects, 100 running routines and 100 tweens.
#include <benchmark/benchmark.h>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

namespace {
// Gives each of the 500 objects per-frame work: Update turns it about z, by 90/60 = 1.5 degrees
// when deltaTime is 1/60 s.
class Spinner : public engine::Component {
  ENGINE_COMPONENT(Spinner)
 public:
  float angle = 0;
  void Update() override {
    angle += engine::Time::deltaTime() * 90.0f;
    transform()->SetLocalEulerAngles({0, 0, angle});
  }
  // Never finishes by itself; the co_await hands control back after each small step, and without
  // it the loop would hang the frame.
  engine::Routine Bob() {
    for (;;) {
      transform()->Translate({0, 0.001f, 0});
      co_await engine::EndOfFrame{};
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  engine::Time::Reset();
  engine::Scene scene;
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* go = scene.CreateObject("obj" + std::to_string(i));
    spinners.push_back(go->AddComponent<Spinner>());
  }
  scene.Begin();
  for (int i = 0; i < 100; ++i)
    spinners[static_cast<size_t>(i)]->StartCoroutine(spinners[static_cast<size_t>(i)]->Bob());
  auto addTweens = [&] {
    // Objects 100 to 199 get the tweens, while the routines run on 0 to 99, so no object has its
    // position moved by both.
    for (int i = 0; i < 100; ++i) {
      engine::Transform* t = spinners[static_cast<size_t>(100 + i)]->transform();
      // Endless loops keep the load constant however many iterations run; one leg alone lasts 1000
      // s, or 60000 frames.
      engine::Tweens::Move(t, {1, 1, 0}, 1000.0f)
          .SetRelative()
          .SetLoops(-1, engine::LoopType::YOYO);
    }
  };
  addTweens();
  for (auto _ : state) {
    scene.Frame(1.0f / 60.0f);
  }
  state.counters["objects"] = static_cast<double>(scene.objectCount());
  state.counters["tweens"] = static_cast<double>(scene.tweens().Count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
