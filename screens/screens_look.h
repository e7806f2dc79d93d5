#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/config_number.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/ui_builder.h"

namespace engine {
class Image;
class Scene;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

// The screens' look: assets/config/screens.json, the UI kit laid over it, and the pieces that
// several screens share.
inline constexpr const char* kScreensConfigFile = "config/screens.json";

// The ranges that work for the screens' world objects (world units) and their counts.
inline constexpr engine::NumberRange kWorldPlace{-1000, 1000};
inline constexpr engine::NumberRange kWorldSize{0.01, 1000};
inline constexpr engine::NumberRange kSortingOrder{-32768, 32767};
inline constexpr engine::NumberRange kAmount{0, 2147483647};

// The configuration, or an empty object (logged) when it is missing or damaged: the screens
// then use plain defaults.
nlohmann::json ReadScreensConfig();

// The kit over `cfg`: its "elements" (named `elementsFile` in the log lines), its named
// "colors" and the "canvas" scaler; button labels are drawn in the colour "textLight".
engine::UiBuilder ScreensUi(engine::Scene& scene, const nlohmann::json& cfg,
                            const char* elementsFile = kScreensConfigFile);

// A sprite in the world.
engine::SpriteRenderer* WorldSprite(engine::Scene& scene, const std::string& name,
                                    engine::Transform* parent, const std::string& sprite,
                                    engine::Vector2 size, int sortingOrder);

// A progress bar: its back <prefix>BarBack, the filled bar <prefix>Bar (returned) and the
// progress label <prefix>Progress on it.
engine::Image* ProgressBar(engine::UiBuilder& ui, engine::Transform* parent,
                           const std::string& prefix, engine::Ref<engine::Text>* label);

// A coin board under `parent`: <prefix>CoinBoard, its coin icon <prefix>CoinIcon (into `icon`
// when given) and its label <prefix>CoinText (returned).
engine::Text* CoinBoard(engine::UiBuilder& ui, engine::Transform* parent, const std::string& prefix,
                        engine::Ref<engine::Transform>* icon);
