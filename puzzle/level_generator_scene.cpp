#include "puzzle/level_generator_scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/config_number.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "puzzle/level_assets.h"
#include "puzzle/level_generator.h"

namespace {

constexpr const char* kLayoutFile = "config/level_layout.json";
// Rows are laid out to fit the reference screen, 1080 by 1920.
constexpr float kReferenceAspect = 1080.0f / 1920.0f;
// Neighbours closer than about a bottle's width would cover each other's taps.
constexpr float kMinSpacing = 1.0f;

std::string LayoutName(const std::string& key) { return std::string(kLayoutFile) + " " + key; }

const nlohmann::json& Member(const nlohmann::json& root, const char* key) {
  static const nlohmann::json none;
  auto it = root.find(key);
  return it == root.end() ? none : *it;
}

// The half height of the view that a row of `n` bottles can be shown in: the builder's size
// for a row of 5 to 7, and otherwise the scene's size or any size the builder set before, so
// the smaller of the scene's and the builder's smallest.
float ViewHalfHeight(int n, float sceneSize) {
  const float smallestSet = *LevelGenerator::CameraSizeFor(5, 0);
  if (auto size = LevelGenerator::CameraSizeFor(static_cast<std::size_t>(n), 0)) return *size;
  return std::min(sceneSize, smallestSet);
}

// Every palette shipped, in shop order: "Palettes/Palette0", 1, ... up to the first missing
// one. An unreadable palette keeps its place (so the shop's indices still match) with the
// colours of palette 0.
std::vector<ColorConfig> LoadPalettes() {
  std::vector<ColorConfig> palettes;
  for (int i = 0; engine::Resources::Find(PaletteAssetPath(i)); ++i) {
    std::optional<ColorConfig> palette = LoadColorConfig(PaletteAssetPath(i));
    palettes.push_back(palette ? *palette : (palettes.empty() ? ColorConfig{} : palettes[0]));
  }
  if (palettes.empty()) engine::Log::Error("No palette is shipped (Palettes/Palette0)");
  return palettes;
}

engine::Transform* Anchor(engine::Scene& scene, engine::Transform* parent, const char* name,
                          float y) {
  engine::GameObject* anchor = scene.CreateObject(name, parent);
  anchor->transform()->SetPosition({0, y, 0});
  return anchor->transform();
}

}  // namespace

LevelLayout ReadLevelLayout() {
  using engine::ConfigNumber;
  using engine::NumberRange;
  const LevelLayout defaults;
  LevelLayout layout;
  engine::Result<std::string> text = engine::Resources::LoadText("config/level_layout");
  if (!text) {
    engine::Log::Error("config/level_layout is missing; the built-in layout is used");
    return layout;
  }
  nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log::Error("config/level_layout is not a JSON object; the built-in layout is used");
    return layout;
  }
  layout.cameraSize = ConfigNumber::ReadFloat(Member(root, "cameraSize"), LayoutName("cameraSize"),
                                              {1, 100}, defaults.cameraSize);
  const float view = ViewHalfHeight(1, layout.cameraSize);
  const NumberRange onScreen{-view, view};
  struct Row {
    const char* key;
    float LevelLayout::*field;
  };
  for (Row row :
       {Row{"firstRowY", &LevelLayout::firstRowY}, Row{"centerRowY", &LevelLayout::centerRowY},
        Row{"secondRowY", &LevelLayout::secondRowY}}) {
    layout.*row.field = ConfigNumber::ReadFloat(Member(root, row.key), LayoutName(row.key),
                                                onScreen, defaults.*row.field);
  }
  const nlohmann::json& spacing = Member(root, "rowSegmentPos");
  if (spacing.is_null()) return layout;
  if (!spacing.is_array() || spacing.size() < LevelGenerator::MAX_ROW_SIZE) {
    engine::Log::Warning(LayoutName("rowSegmentPos") +
                         ": not a list of 7 numbers, using the built-in spacings");
    return layout;
  }
  layout.rowSegmentPos.clear();
  for (std::size_t i = 0; i < spacing.size(); ++i) {
    // Entry i spaces a row of i + 1 bottles, whose outer bottles stand on the screen.
    const int n = static_cast<int>(i) + 1;
    const float halfWidth = ViewHalfHeight(n, layout.cameraSize) * kReferenceAspect;
    const NumberRange fits{kMinSpacing, 2 * halfWidth / static_cast<float>(std::max(n - 1, 1))};
    const float fallback = defaults.rowSegmentPos[std::min(i, defaults.rowSegmentPos.size() - 1)];
    layout.rowSegmentPos.push_back(ConfigNumber::ReadFloat(
        spacing[i], LayoutName("rowSegmentPos[" + std::to_string(i) + "]"), fits, fallback));
  }
  return layout;
}

LevelGenerator* BuildLevelGenerator(engine::Scene& scene, const LevelLayout& layout) {
  engine::GameObject* builderObject = scene.CreateObject("LevelGenerator");
  LevelGenerator* builder = builderObject->AddComponent<LevelGenerator>();
  engine::Transform* root = builderObject->transform();
  builder->firstRowRootTrs = Anchor(scene, root, "FirstRowRoot", layout.firstRowY);
  builder->centerRowRootTrs = Anchor(scene, root, "CenterRowRoot", layout.centerRowY);
  builder->secondRowRootTrs = Anchor(scene, root, "SecondRowRoot", layout.secondRowY);
  builder->rowSegmentPos = layout.rowSegmentPos;
  builder->colorConfig = LoadPalettes();
  return builder;
}
