#pragma once
// A small board for the bottle tests: a begun scene holding the real bottle template (built
// from assets/config/bottle.json), a GameManager and LevelGenerator that only carry state
// (disabled, so the game never builds a level of its own), and the game's sounds with one
// source per pour, completion and selection sound. No screen is connected.
#include <functional>
#include <initializer_list>
#include <map>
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
#include "platform/haptics/haptic_patterns.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/sprite_renderer.h"
#include "puzzle/game_manager.h"
#include "puzzle/game_sounds.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "puzzle/tube_controller_scene.h"
#include "tests/puzzle/frames_until.h"

namespace tube_test {

inline const engine::Color A{0.9f, 0.2f, 0.2f, 1};
inline const engine::Color B{0.2f, 0.4f, 0.95f, 1};
inline const engine::Color C{0.3f, 0.8f, 0.3f, 1};
inline const engine::Color D{0.95f, 0.85f, 0.2f, 1};

constexpr float kFrame = 1.0f / 60.0f;

// Notes every haptic preset played.
class HapticLog : public engine::HapticPatterns::Output {
 public:
  void Play(engine::HapticPatterns::PresetType preset) override { played.push_back(preset); }
  std::vector<engine::HapticPatterns::PresetType> played;
};

// The game's sounds on the board: a source of its own, named like the audio manager's, for
// each sound that a bottle plays; the others play nothing. Every source loops, so it counts as
// playing until it is stopped.
class BoardSounds : public GameSounds {
 public:
  void Connect(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("Sounds");
    const std::pair<SOUND, const char*> named[] = {{SOUND::WATER_SHORT_FALL1, "waterShortFall1"},
                                                   {SOUND::WATER_SHORT_FALL2, "waterShortFall2"},
                                                   {SOUND::WATER_LONG_FALL1, "waterLongFall1"},
                                                   {SOUND::WATER_LONG_FALL2, "waterLongFall2"},
                                                   {SOUND::WATER_FULL, "waterFull"},
                                                   {SOUND::BOTTLE_SELECT, "bottleSelect"}};
    for (const auto& [sound, name] : named) {
      auto* source =
          scene.CreateObject(name, root->transform())->AddComponent<engine::AudioSource>();
      source->loop = true;
      sources[sound] = source;
    }
  }
  engine::AudioSource* Source(SOUND sound) const {
    auto it = sources.find(sound);
    return it == sources.end() ? nullptr : it->second.get();
  }
  void Play(SOUND sound) override {
    if (engine::AudioSource* s = Source(sound)) s->Play();
  }
  void Stop(SOUND sound) override {
    if (engine::AudioSource* s = Source(sound)) s->Stop();
  }
  bool HapticsOn() const override { return hapticState == 1; }

  std::map<SOUND, engine::Ref<engine::AudioSource>> sources;
  int hapticState = 1;  // 1 on, as the audio manager keeps it
};

class TubeScene {
 public:
  TubeScene() {
    engine::Time::Reset();
    engine::PlayerPrefs::DeleteAll();
    engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
    engine::AudioSource::TakePlayed();
    haptics = std::make_shared<HapticLog>();
    previousHaptics = engine::HapticPatterns::SetOutput(haptics);

    templ = BuildBottleTemplate(scene);

    engine::GameObject* gameObject = scene.CreateObject("GameManager");
    game = gameObject->AddComponent<GameManager>();
    game->SetEnabled(false);
    levelGen = gameObject->AddComponent<LevelGenerator>();
    levelGen->SetEnabled(false);
    game->levelGen = levelGen;
    levelGen->numberBottleWin = 99;

    sounds.Connect(scene);
    game->sounds = &sounds;
    scene.Begin();
    GameManager::instance = game;
    game->currentState = GAME_STATE::WAIT;
    game->currentBottleFull = 0;
  }

  ~TubeScene() { engine::HapticPatterns::SetOutput(previousHaptics); }

  // A bottle cloned from the template at (x, y), holding `layers` bottom first.
  TubeController* Bottle(float x, float y, std::initializer_list<engine::Color> layers) {
    engine::GameObject* go =
        scene.Instantiate(templ, engine::Vector3(x, y, 0), engine::Quaternion());
    auto* tube = go->GetComponent<TubeController>();
    int i = 0;
    for (const engine::Color& c : layers) tube->bottleColors[static_cast<size_t>(i++)] = c;
    tube->InitTube(i);
    return tube;
  }

  // What the tap handler does for a direct pour.
  static void Pour(TubeController* source, TubeController* target) {
    source->bottleControllerRef = target;
    source->UpdateTopColorValues();
    target->UpdateTopColorValues();
    source->StartColorTransfer();
  }

  // What the tap handler does for a queued pour onto a target that is still receiving.
  static void Queue(TubeController* source, TubeController* target) {
    source->bottleControllerRef = target;
    source->StartCoroutine(source->WaitToPouringIE());
    source->UpdateTopColorValues();
    target->UpdateTopColorValues();
  }

  void Frame(float dt = kFrame) {
    scene.Frame(dt);
    for (std::string& s : engine::AudioSource::TakePlayed()) {
      played.push_back({s, engine::Time::time()});
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames until `done` holds (true) or `seconds` of game time have passed (false).
  bool RunUntil(const std::function<bool()>& done, float seconds = 10) {
    return puzzle_test::FramesUntil([this] { Frame(); }, done, seconds);
  }
  static bool AtRest(std::initializer_list<TubeController*> tubes) {
    for (TubeController* t : tubes) {
      if (t->currentState != BOTTLE_STATE::IDLE && t->currentState != BOTTLE_STATE::FINISH)
        return false;
    }
    return true;
  }
  bool Settle(std::initializer_list<TubeController*> tubes, float seconds = 10) {
    return RunUntil([&] { return AtRest(tubes); }, seconds);
  }

  struct Played {
    std::string name;
    double time;
  };
  std::vector<std::string> PlayedNames() const {
    std::vector<std::string> out;
    for (const Played& p : played) out.push_back(p.name);
    return out;
  }

  static float Fill(const TubeController* t) { return t->bottleMaskSR->GetFloat("_FillAmount"); }
  static float FillFor(const TubeController* t, int layers) {
    return t->fillAmounts[static_cast<size_t>(layers)];
  }

  BoardSounds sounds;
  engine::Scene scene;
  engine::GameObject* templ = nullptr;
  GameManager* game = nullptr;
  LevelGenerator* levelGen = nullptr;
  std::shared_ptr<HapticLog> haptics;
  std::shared_ptr<engine::HapticPatterns::Output> previousHaptics;
  std::vector<Played> played;
};

}  // namespace tube_test
