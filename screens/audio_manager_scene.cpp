/*
 * Turns one table, which pairs a field's name with a pointer to that member, into child objects
 * with audio sources. The name serves as the object's name, the end of the clip path and the key
 * that the configuration's lists refer to. The fields are filled before soundList is resolved,
 * because that list copies its references from them.
 */
#include "screens/audio_manager_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scene/audio_source.h"
#include "platform/ui/ui_builder.h"
#include "screens/audio_manager.h"

using engine::ui::Texts;

AudioManager* BuildAudioManager(engine::Scene& scene, const engine::ConfigValue& cfg) {
  const nlohmann::json& audio = cfg["audio"].json();
  engine::GameObject* root = scene.CreateObject("AudioManager");
  auto* manager = root->AddComponent<AudioManager>();
  std::vector<std::string> loop = Texts(engine::ui::At(audio, "loop"));
  std::vector<std::string> onAwake = Texts(engine::ui::At(audio, "playOnAwake"));
  auto contains = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  struct Named {
    const char* field;
    engine::Ref<engine::AudioSource> AudioManager::*slot;
  };
  // A further source needs a member in AudioManager and a row here, spelled like its clip under
  // "Sounds/".
  const Named named[] = {
      {"waterShortFall1", &AudioManager::waterShortFall1},
      {"waterShortFall2", &AudioManager::waterShortFall2},
      {"waterLongFall1", &AudioManager::waterLongFall1},
      {"waterLongFall2", &AudioManager::waterLongFall2},
      {"waterFull", &AudioManager::waterFull},
      {"bottleSelect", &AudioManager::bottleSelect},
      {"addTube", &AudioManager::addTube},
      {"clickBtn", &AudioManager::clickBtn},
      {"flyingCoin", &AudioManager::flyingCoin},
      {"cat", &AudioManager::cat},
      {"gameWin", &AudioManager::gameWin},
      {"backgroundMusic", &AudioManager::backgroundMusic},
  };
  for (const Named& n : named) {
    engine::GameObject* child = scene.CreateObject(n.field, root->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = std::string("Sounds/") + n.field;
    // A name in "loop" or "playOnAwake" that matches no row has no effect.
    source->loop = contains(loop, n.field);
    source->playOnAwake = contains(onAwake, n.field);
    manager->*n.slot = source;
  }
  // Keeps the configuration's order, and a name listed twice is added twice. An unknown name is
  // skipped with a warning and the rest still load.
  for (const std::string& member : Texts(engine::ui::At(audio, "soundList"))) {
    bool found = false;
    for (const Named& n : named) {
      if (member == n.field) {
        manager->soundList.push_back(manager->*n.slot);
        found = true;
      }
    }
    if (!found) engine::Log::Warning("Screens configuration: no sound source " + member);
  }
  return manager;
}
