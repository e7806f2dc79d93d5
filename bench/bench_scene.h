#pragma once
// The game scene as the game benchmarks play it.
#include "app/game_scene.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"

inline constexpr float kFrame = 1.0f / 60.0f;
// A level of fourteen bottles.
inline constexpr int kFourteenBottles = 1992;

// A begun game scene at `level`, past the splash overlay and the start of the advertising
// networks (whose events are still being delivered for the first two and a half seconds);
// logging off while it runs.
class BenchScene {
 public:
  explicit BenchScene(int level) {
    engine::Log::SetThreshold(engine::LogLevel::ERROR);
    engine::Time::Reset();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("Start", 1);
    engine::PlayerPrefs::SetInt("CurrentLevel", level);
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
    BuildGameScene(scene);
    scene.Begin();
    for (int i = 0; i < 240; ++i) scene.Frame(kFrame);
  }
  ~BenchScene() { engine::Log::SetThreshold(engine::LogLevel::INFO); }
  BenchScene(const BenchScene&) = delete;
  BenchScene& operator=(const BenchScene&) = delete;
  // Turns the presses and releases given to engine::Input into each frame's touches, as the
  // backends do.
  void TakeInput() {
    engine::Input::Reset();
    scene.AddFrameHook([] { engine::Input::BeginFrame(); });
  }
  engine::Scene scene;
};
