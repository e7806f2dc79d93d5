/*
 * Holds what the screen builders share: reading the screens configuration, setting up a UiBuilder
 * from it, and making a few composite objects such as the progress bar and the coin board.
 * Configuration trouble is logged and answered with an empty object, so callers can look up
 * sections without checking first and end up with their defaults.
 */
#include "screens/screens_look.h"

#include <exception>
#include <optional>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using nlohmann::json;

namespace {

const char* const kConfigPath = "config/screens";

json LoadConfig() {
  engine::Result<std::string> text = engine::Resources::LoadText(kConfigPath);
  if (!text) {
    engine::Log::Error(std::string("Screens configuration ") + kConfigPath +
                       " is missing; the screens use plain defaults.");
    return json::object();
  }
  // With exceptions turned off, a syntax error yields a discarded value, which is not an object
  // either. The test below thus catches both broken text and valid JSON of another kind, such as
  // [1, 2].
  json cfg = json::parse(*text, nullptr, false);
  if (!cfg.is_object()) {
    engine::Log::Error(std::string("Screens configuration ") + kConfigPath +
                       " is not a JSON object; the screens use plain defaults.");
    return json::object();
  }
  return cfg;
}

}  // namespace

// The last barrier for errors thrown while loading: they are logged here and do not reach the
// caller.
json ReadScreensConfig() {
  try {
    return LoadConfig();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Screens configuration: ") + e.what());
    return json::object();
  }
}

// Elements, colours and canvas all come from the same `cfg`; only the file name attached to them
// differs, with the elements carrying `elementsFile`.
engine::UiBuilder ScreensUi(engine::Scene& scene, const json& cfg, const char* elementsFile) {
  const engine::ConfigValue root(cfg, kScreensConfigFile);
  return engine::UiBuilder(scene, {engine::ConfigValue(cfg, elementsFile)["elements"],
                                   root["colors"], root["canvas"], "textLight"});
}

// Sets no position; a caller that needs one sets it on the returned renderer's transform, as the
// coin glint does.
engine::SpriteRenderer* WorldSprite(engine::Scene& scene, const std::string& name,
                                    engine::Transform* parent, const std::string& sprite,
                                    engine::Vector2 size, int sortingOrder) {
  engine::GameObject* go = scene.CreateObject(name, parent);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = size;
  sr->sortingOrder = sortingOrder;
  return sr;
}

// The filled bar and the label are both children of the background, so they move with it. `label`
// must not be null, as it is written without a test. The prefix "AchieRow" gives AchieRowBarBack,
// AchieRowBar and AchieRowProgress.
engine::Image* ProgressBar(engine::UiBuilder& ui, engine::Transform* parent,
                           const std::string& prefix, engine::Ref<engine::Text>* label) {
  engine::Image* back = ui.ImageObject(prefix + "BarBack", parent);
  engine::Image* bar = ui.ImageObject(prefix + "Bar", back->transform());
  bar->type = engine::Image::Type::FILLED;
  bar->fillMethod = engine::Image::FillMethod::HORIZONTAL;
  *label = ui.TextObject(prefix + "Progress", back->transform());
  return bar;
}

// Returns the text so that the caller can keep it for the balance; `icon` is optional and may be
// null.
engine::Text* CoinBoard(engine::UiBuilder& ui, engine::Transform* parent, const std::string& prefix,
                        engine::Ref<engine::Transform>* icon) {
  engine::Image* board = ui.ImageObject(prefix + "CoinBoard", parent);
  engine::Image* coin = ui.ImageObject(prefix + "CoinIcon", board->transform());
  if (icon) *icon = coin->transform();
  return ui.TextObject(prefix + "CoinText", board->transform());
}
