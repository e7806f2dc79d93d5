#pragma once
// The game's real scene (BuildGameScene) on a virtual clock, for the game-controller tests:
// preferences in memory, 1080x1920 screen, taps as real touches through Input, the camera and
// the point cast. A test may play its own levels: they are written with the shipped config and
// palettes into a fresh asset root of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/game_scene.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "tests/puzzle/asset_roots.h"

namespace game_test {

constexpr float kFrame = 1.0f / 60.0f;

using puzzle_test::LevelJson;
using puzzle_test::MakeAssetRoot;
using puzzle_test::Rows;
using puzzle_test::SingleLevelRoot;

// A scene playing that level, past the splash overlay.
class GameScene;
inline std::unique_ptr<GameScene> PlayLevel(int level, const Rows& first, const Rows& second = {},
                                            std::vector<std::pair<std::string, int>> prefs = {});

class GameScene {
 public:
  // The splash overlay takes the taps until it has faded (1 s, then 0.5 s of fade).
  static constexpr float kSplashSeconds = 1.6f;

  // Builds and begins the scene with these preferences stored first; `assetRoot` empty means
  // the shipped assets.
  explicit GameScene(std::vector<std::pair<std::string, int>> prefs = {},
                     std::string assetRoot = "") {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::SetRoot(assetRoot.empty() ? std::string(BOTTLES_ASSET_DIR) : assetRoot);
    engine::AudioSource::TakePlayed();
    previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      logged.push_back({level, std::string(text)});
    });
    for (const auto& [key, value] : prefs) engine::PlayerPrefs::SetInt(key, value);
    scene = std::make_unique<engine::Scene>();
    // As the session adds it: input comes with events, which wake a frame of their own.
    scene->AddFrameHook([] { engine::Input::BeginFrame(); },
                        [] { return engine::FrameNeed::Never(); });
    BuildGameScene(*scene);
    scene->Begin();
    game = GameManager::instance;
    levelGen = game ? game->levelGen.get() : nullptr;
  }
  ~GameScene() {
    scene.reset();
    engine::Log::SetSink(previousSink);
    engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  }

  void Frame() { scene->Frame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) {
    const double until = engine::Time::time() + s - 1e-6;
    while (engine::Time::time() < until) Frame();
  }
  // Frames until `done` holds (false after `seconds` of game time).
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    const double until = engine::Time::time() + seconds;
    while (!done()) {
      if (engine::Time::time() > until) return false;
      Frame();
    }
    return true;
  }
  // Frames until nothing moves, waits or pours (false after `seconds` of game time).
  bool Settle(float seconds = 30) {
    const double until = engine::Time::time() + seconds;
    Frame();
    while (game->AnyBottleBusy()) {
      if (engine::Time::time() > until) return false;
      Frame();
    }
    return true;
  }

  // A touch that begins at a world point in the next frame and ends in the one after.
  void TapWorld(engine::Vector3 world) {
    engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::PointerDown({screen.x, screen.y});
    Frame();
    engine::Input::PointerUp({screen.x, screen.y});
    Frame();
  }
  void TapBottle(int index) {
    auto center = game->BottleCenter(index);
    ASSERT_TRUE(center.has_value()) << "no bottle " << index;
    TapWorld(*center);
  }
  void TapLocked() {
    auto center = game->LockedBottleCenter();
    ASSERT_TRUE(center.has_value()) << "no locked bottle";
    TapWorld(*center);
  }

  TubeController* Bottle(int index) const {
    return game->tubeListInGame.at(static_cast<std::size_t>(index)).get();
  }
  int BottleCount() const { return static_cast<int>(game->tubeListInGame.size()); }
  // The layers of bottle `index` as palette indices of the palette in use, bottom first.
  std::vector<int> Layers(int index) const {
    const TubeController* b = Bottle(index);
    std::vector<int> out;
    for (int i = 0; i < b->numberOfColorsInBottle; ++i) {
      out.push_back(levelGen->GetIDFromColor(b->bottleColors[static_cast<std::size_t>(i)]));
    }
    return out;
  }
  std::vector<std::vector<int>> Board() const {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < BottleCount(); ++i) out.push_back(Layers(i));
    return out;
  }
  int TotalLayers() const {
    int total = 0;
    for (int i = 0; i < BottleCount(); ++i) total += Bottle(i)->numberOfColorsInBottle;
    return total;
  }
  bool Logged(engine::LogLevel level, const std::string& part) const {
    for (const auto& [l, text] : logged) {
      if (l == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<engine::Scene> scene;
  GameManager* game = nullptr;
  LevelGenerator* levelGen = nullptr;
  std::vector<std::pair<engine::LogLevel, std::string>> logged;
  engine::Log::Sink previousSink;
};

inline std::unique_ptr<GameScene> PlayLevel(int level, const Rows& first, const Rows& second,
                                            std::vector<std::pair<std::string, int>> prefs) {
  prefs.insert(prefs.begin(), {{"Start", 1}, {"CurrentLevel", level}});
  auto g = std::make_unique<GameScene>(prefs, SingleLevelRoot(level, first, second));
  g->Seconds(GameScene::kSplashSeconds);
  return g;
}

}  // namespace game_test
