// The game logic of one frame on a 14-bottle board with four pours running at once: every
// bottle's per-frame step, the pour routines, the stopper tweens and the fade-ins.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/pour_pairs.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/audio_source.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "puzzle/tube_controller_scene.h"
#include "screens/audio_manager.h"
#include "screens/sounds_for_game.h"

namespace {

using engine::Color;

void BM_FourPoursOnFourteenBottles(benchmark::State& state) {
  engine::Time::Reset();
  engine::PlayerPrefs::DeleteAll();
  engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  engine::LogLevel logLevel = engine::Log::Threshold();
  engine::Log::SetThreshold(engine::LogLevel::ERROR);
  {
    SoundsForGame sounds;
    engine::Scene scene;
    engine::GameObject* templ = BuildBottleTemplate(scene);
    engine::GameObject* gameObject = scene.CreateObject("GameManager");
    auto* game = gameObject->AddComponent<GameManager>();
    game->SetEnabled(false);
    auto* levelGen = gameObject->AddComponent<LevelGenerator>();
    levelGen->SetEnabled(false);
    game->levelGen = levelGen;
    game->sounds = &sounds;
    levelGen->numberBottleWin = 1000;
    // Hidden mode: every return also refreshes the cover and fades the liquid in.
    game->hidenLevelMode = true;
    engine::GameObject* audioObject = scene.CreateObject("AudioManager");
    auto* audio = audioObject->AddComponent<AudioManager>();
    for (auto field : {&AudioManager::waterShortFall1, &AudioManager::waterShortFall2,
                       &AudioManager::waterLongFall1, &AudioManager::waterLongFall2,
                       &AudioManager::waterFull, &AudioManager::bottleSelect}) {
      audio->*field = scene.CreateObject("source", audioObject->transform())
                          ->AddComponent<engine::AudioSource>();
    }
    scene.Begin();
    GameManager::instance = game;

    const Color colors[4] = {{0.9f, 0.2f, 0.2f, 1},
                             {0.2f, 0.4f, 0.95f, 1},
                             {0.3f, 0.8f, 0.3f, 1},
                             {0.95f, 0.85f, 0.2f, 1}};
    std::vector<TubeController*> bottles;
    for (int i = 0; i < 14; ++i) {
      const float x = -6.0f + 1.75f * static_cast<float>(i % 7);
      const float y = i < 7 ? 3.2f : -3.4f;
      auto* tube = scene.Instantiate(templ, engine::Vector3(x, y, 0), engine::Quaternion())
                       ->GetComponent<TubeController>();
      // Four sources of three equal layers pour them into four empty bottles and back, a
      // legal move each way; the other six hold three mixed layers and stay at rest.
      const int kind = i % 7;
      int count = 0;
      if (kind < 4 && i < 7) {
        tube->bottleColors = {colors[kind], colors[kind], colors[kind], colors[kind]};
        count = 3;
      } else if (kind >= 4) {
        tube->bottleColors = {colors[0], colors[1], colors[2], colors[3]};
        count = 3;
      }
      tube->InitTube(count);
      bottles.push_back(tube);
    }
    std::vector<PourPair> pairs;
    for (int k = 0; k < 4; ++k)
      pairs.push_back({bottles[static_cast<size_t>(k)], bottles[static_cast<size_t>(k + 7)]});

    double busySources = 0;
    for (auto _ : state) {
      for (PourPair& p : pairs) PourAgain(p);
      scene.Frame(1.0f / 60.0f);
      engine::AudioSource::TakePlayed();
      for (const PourPair& p : pairs) busySources += !Resting(p.a) || !Resting(p.b);
    }
    // Pours in flight per frame (4 but for the frame in which each one ends).
    state.counters["pours"] = benchmark::Counter(busySources, benchmark::Counter::kAvgIterations);
    GameManager::instance = nullptr;
  }
  engine::Log::SetThreshold(logLevel);
}
BENCHMARK(BM_FourPoursOnFourteenBottles)->Unit(benchmark::kMicrosecond);

}  // namespace
