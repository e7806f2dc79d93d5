// The game controller's level build on the real scene: destroying the board, loading the
// level asset, cloning and preparing its bottles, the extra bottle and the goal; and one frame
// of the whole scene (screens included) with the level in play and nothing moving.
#include <benchmark/benchmark.h>

#include "app/game_scene.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/screen.h"
#include "puzzle/game_manager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A begun game scene at `level` (past the splash overlay); logging off while it runs.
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
    for (int i = 0; i < 120; ++i) scene.Frame(kFrame);
  }
  ~BenchScene() { engine::Log::SetThreshold(engine::LogLevel::INFO); }
  engine::Scene scene;
};

void BM_LevelRebuild(benchmark::State& state) {
  BenchScene s(static_cast<int>(state.range(0)));
  GameManager* game = GameManager::instance;
  for (auto _ : state) {
    game->ReplayGame();
    s.scene.Frame(kFrame);  // the old bottles go at the end of the frame
  }
  state.counters["bottles"] = static_cast<double>(game->tubeListInGame.size());
}
BENCHMARK(BM_LevelRebuild)->Arg(1)->Arg(1500)->Unit(benchmark::kMicrosecond);

void BM_GameFrameAtRest(benchmark::State& state) {
  BenchScene s(1500);
  for (auto _ : state) s.scene.Frame(kFrame);
}
BENCHMARK(BM_GameFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
