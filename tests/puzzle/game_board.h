#pragma once
// The game controller on its own: a begun scene with a camera, the GameManager, the level
// builder with the real bottle template, the shipped palettes and a layout like the shipped
// one, and fakes in place of the screens, sounds and advertising (game_fakes.h). No screen,
// sound or advertising front is linked. Taps are real touches through Input, the camera and
// the point cast; preferences are kept in memory; the clock is virtual.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_assets.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "puzzle/tube_controller_scene.h"
#include "tests/puzzle/frames_until.h"
#include "tests/puzzle/game_fakes.h"

namespace puzzle_test {

class GameBoard {
 public:
  // Stores `prefs`, then builds and begins the scene on `assetRoot` (the shipped assets when
  // empty): the game starts and builds its current level.
  explicit GameBoard(const std::vector<std::pair<std::string, int>>& prefs,
                     const std::string& assetRoot = "") {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::PlayerPrefs::DeleteAll();
    engine::Screen::SetSize(1080, 1920);
    engine::Resources::SetRoot(assetRoot.empty() ? std::string(BOTTLES_ASSET_DIR) : assetRoot);
    for (const auto& [key, value] : prefs) engine::PlayerPrefs::SetInt(key, value);

    scene = std::make_unique<engine::Scene>();
    scene->AddFrameHook([] { engine::Input::BeginFrame(); });
    scene->CreateObject("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 10;
    game = scene->CreateObject("GameManager")->AddComponent<GameManager>();
    game->screens = &screens;
    game->sounds = &sounds;
    game->ads = &ads;
    engine::GameObject* builder = scene->CreateObject("LevelGenerator");
    levelGen = builder->AddComponent<LevelGenerator>();
    levelGen->firstRowRootTrs = Anchor(builder, "FirstRowRoot", 3.2f);
    levelGen->centerRowRootTrs = Anchor(builder, "CenterRowRoot", 0);
    levelGen->secondRowRootTrs = Anchor(builder, "SecondRowRoot", -3.4f);
    levelGen->rowSegmentPos = {2.4f, 2.4f, 2.4f, 2.4f, 2.05f, 1.9f, 1.75f};
    for (int i = 0; engine::Resources::Find(PaletteAssetPath(i)); ++i) {
      levelGen->colorConfig.push_back(LoadColorConfig(PaletteAssetPath(i)).value());
    }
    levelGen->tubeInPrefab = BuildBottleTemplate(*scene)->GetComponent<TubeController>();
    game->levelGen = levelGen;
    scene->Begin();
  }
  ~GameBoard() {
    scene.reset();
    engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  }

  // The calls noted since the last Take.
  CallLog Take() { return std::exchange(log, {}); }

  void Frame() { scene->Frame(1.0f / 60.0f); }
  void Seconds(float s) {
    const double until = engine::Time::time() + s - 1e-6;
    while (engine::Time::time() < until) Frame();
  }
  // Frames until `done` holds; false after `seconds` of game time.
  bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
    return FramesUntil([this] { Frame(); }, done, seconds);
  }
  // At least one frame, then frames until no bottle moves, waits or pours; false after 30 s of
  // game time.
  bool Settle() {
    Frame();
    return RunUntil([this] { return !game->AnyBottleBusy(); }, 30);
  }
  // A touch on bottle `index` of the bottles in play, or on the locked extra bottle (-1): it
  // begins in the next frame and ends in the one after.
  void Tap(int index) {
    const auto world = index < 0 ? game->LockedBottleCenter() : game->BottleCenter(index);
    ASSERT_TRUE(world.has_value()) << "no bottle " << index;
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(*world);
    engine::Input::PointerDown({at.x, at.y});
    Frame();
    engine::Input::PointerUp({at.x, at.y});
    Frame();
  }
  TubeController* Bottle(int index) const {
    return game->tubeListInGame.at(static_cast<std::size_t>(index)).get();
  }

  CallLog log;
  FakeScreens screens{log};
  FakeSounds sounds{log};
  FakeAds ads{log};
  std::unique_ptr<engine::Scene> scene;
  GameManager* game = nullptr;
  LevelGenerator* levelGen = nullptr;

 private:
  engine::Transform* Anchor(engine::GameObject* builder, const char* name, float y) {
    engine::GameObject* anchor = scene->CreateObject(name, builder->transform());
    anchor->transform()->SetPosition({0, y, 0});
    return anchor->transform();
  }
};

}  // namespace puzzle_test
