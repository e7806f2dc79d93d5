#pragma once
// A small board for the bottle tests: a begun scene holding the real bottle template (built
// from assets/config/bottle.json), a GameManager and LevelGenerator that only carry state
// (disabled, so the game never builds a level of its own), and an AudioManager with one
// source per sound.
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/bottle_template.h"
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
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "screens/audio_manager.h"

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

    engine::GameObject* audioObject = scene.CreateObject("AudioManager");
    audio = audioObject->AddComponent<AudioManager>();
    for (auto field : {&AudioManager::waterShortFall1, &AudioManager::waterShortFall2,
                       &AudioManager::waterLongFall1, &AudioManager::waterLongFall2,
                       &AudioManager::waterFull, &AudioManager::bottleSelect}) {
      engine::GameObject* s = scene.CreateObject(SourceName(field), audioObject->transform());
      auto* source = s->AddComponent<engine::AudioSource>();
      // A looping source counts as playing until it is stopped.
      source->loop = true;
      audio->*field = source;
    }
    scene.Begin();
    GameManager::instance = game;
    AudioManager::instance = audio;
    game->currentState = GAME_STATE::WAIT;
    game->currentBottleFull = 0;
  }

  ~TubeScene() { engine::HapticPatterns::SetOutput(previousHaptics); }

  static std::string SourceName(engine::Ref<engine::AudioSource> AudioManager::*field) {
    if (field == &AudioManager::waterShortFall1) return "waterShortFall1";
    if (field == &AudioManager::waterShortFall2) return "waterShortFall2";
    if (field == &AudioManager::waterLongFall1) return "waterLongFall1";
    if (field == &AudioManager::waterLongFall2) return "waterLongFall2";
    if (field == &AudioManager::waterFull) return "waterFull";
    return "bottleSelect";
  }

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
    const double until = engine::Time::time() + seconds;
    while (!done()) {
      if (engine::Time::time() > until) return false;
      Frame();
    }
    return true;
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

  engine::Scene scene;
  engine::GameObject* templ = nullptr;
  GameManager* game = nullptr;
  LevelGenerator* levelGen = nullptr;
  AudioManager* audio = nullptr;
  std::shared_ptr<HapticLog> haptics;
  std::shared_ptr<engine::HapticPatterns::Output> previousHaptics;
  std::vector<Played> played;
};

}  // namespace tube_test
