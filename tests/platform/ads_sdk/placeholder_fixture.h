#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/placeholder_stage.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "tests/platform/ads_sdk/fakes/recording_presenter.h"

// A scene on the virtual clock with the placeholder stage and a recording presenter; the test
// adds the networks it pumps (a frame hook, as the application does).
class PlaceholderFixture : public ::testing::Test {
 public:
  // What the networks' callbacks said, and whether each came off the main thread ("~" first).
  void Note(const std::string& what) {
    std::lock_guard lock(mutex);
    events.push_back((std::this_thread::get_id() == mainThread ? "" : "~") + what);
  }

 protected:
  PlaceholderFixture() : stage(&presenter) {}

  void SetUp() override {
    engine::Time::Reset();
    engine::MainThreadQueue::Main().Clear();
    mainThread = std::this_thread::get_id();
  }
  void TearDown() override { engine::MainThreadQueue::Main().Clear(); }

  template <class Network>
  void Pump(Network& network) {
    scene.AddFrameHook([&network] { network.Pump(); });
  }
  void Begin() {
    if (!scene.begun()) scene.Begin();
  }
  void Frames(int n) {
    Begin();
    for (int i = 0; i < n; ++i) scene.Frame(1 / 60.f);
  }
  // Whole frames until s more seconds have passed (give or take what a clock summed from
  // frame times loses, as the networks allow).
  void Seconds(double s) {
    Begin();
    double until = engine::Time::unscaledTime() + s - 1e-6;
    while (engine::Time::unscaledTime() < until) scene.Frame(1 / 60.f);
  }

  std::vector<std::string> TakeEvents() {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }

  ads_fakes::RecordingPresenter presenter;
  engine::ads::PlaceholderStage stage;
  engine::Scene scene;
  std::thread::id mainThread;
  std::mutex mutex;
  std::vector<std::string> events;
};
