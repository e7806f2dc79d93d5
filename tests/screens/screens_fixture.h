#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ads/ads_for_game.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/audio_source.h"
#include "platform/ui/canvas_group.h"
#include "puzzle/game_manager.h"
#include "screens/audio_manager.h"
#include "screens/screens_for_game.h"
#include "screens/sounds_for_game.h"

// A scene on the virtual clock with in-memory preferences, a log capture and helpers to
// make the pieces a screen needs.
class ScreensTest : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  void SetUp() override {
    engine::Time::Reset();
    engine::PlayerPrefs::Close();
    engine::AudioSource::TakePlayed();
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      logLines.push_back({level, std::string(text)});
    });
  }
  void TearDown() override {
    // The scene's destructor does not disable its components, and a camera leaves the list
    // of cameras only when disabled: deactivate everything first so that no test sees the
    // camera of an earlier one.
    for (engine::GameObject* root : scene.Roots()) root->SetActive(false);
    engine::Log::SetSink(previousSink_);
    GameManager::instance = nullptr;
    engine::PlayerPrefs::Close();
  }

  // Runs frames of FRAME seconds until the game time reaches the sum of every Run so far
  // (so that successive runs do not add up their rounding to whole frames).
  void Run(float seconds) {
    timeline_ += seconds;
    while (engine::Time::time() < timeline_ - 1e-6) scene.Frame(FRAME);
  }

  // An AudioManager with one child source per field; every effect is in soundList.
  AudioManager* MakeAudio(const std::string& name = "AudioManager") {
    engine::GameObject* root = scene.CreateObject(name);
    auto* audio = root->AddComponent<AudioManager>();
    struct Slot {
      const char* name;
      engine::Ref<engine::AudioSource> AudioManager::*field;
    };
    const Slot slots[] = {{"waterFull", &AudioManager::waterFull},
                          {"clickBtn", &AudioManager::clickBtn},
                          {"cat", &AudioManager::cat},
                          {"gameWin", &AudioManager::gameWin},
                          {"flyingCoin", &AudioManager::flyingCoin},
                          {"addTube", &AudioManager::addTube},
                          {"backgroundMusic", &AudioManager::backgroundMusic}};
    for (const Slot& s : slots) {
      auto* source =
          scene.CreateObject(s.name, root->transform())->AddComponent<engine::AudioSource>();
      audio->*s.field = source;
      if (s.field != &AudioManager::backgroundMusic) audio->soundList.push_back(source);
    }
    return audio;
  }

  // A game controller that never starts (its object is inactive), registered by hand and
  // connected to the screens, sounds and advertising as the game connects it, so that the
  // screens can read and change its state without a level.
  GameManager* MakeGame(int level, int coins) {
    engine::GameObject* go = scene.CreateObject("GameManager");
    go->SetActive(false);
    auto* game = go->AddComponent<GameManager>();
    game->currentLv = level;
    game->currentCoin = coins;
    game->screens = &screensForGame;
    game->sounds = &soundsForGame;
    game->ads = &adsForGame;
    GameManager::instance = game;
    return game;
  }

  // A view with its canvas group, hidden unless `shown`.
  template <class View>
  View* MakeView(const std::string& name, bool shown) {
    engine::GameObject* go = scene.CreateObject(name);
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
    View* view = go->AddComponent<View>();
    view->canvasGroup = group;
    return view;
  }

  std::vector<std::string> Played() { return engine::AudioSource::TakePlayed(); }
  bool Logged(std::string_view text) const {
    for (const auto& line : logLines) {
      if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> logLines;
  ScreensForGame screensForGame;
  SoundsForGame soundsForGame;
  AdsForGame adsForGame;
  engine::Scene scene;

 private:
  engine::Log::Sink previousSink_;
  double timeline_ = 0;
};
