#include "app/game_scene.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_for_game.h"
#include "app/ads_scene.h"
#include "app/bottle_template.h"
#include "app/screens_scene.h"
#include "deposit/coin_pack_store.h"
#include "deposit/credit_card_scene.h"
#include "deposit/deposit_panel_scene.h"
#include "deposit/deposit_scene.h"
#include "deposit/pay_center_http_manager.h"
#include "deposit/pending_orders.h"
#include "deposit/ui_parts.h"
#include "netkit/kit/kit_scene.h"
#include "netkit/kit/random_center.h"
#include "netkit/transport/http_manager.h"
#include "platform/core/config_number.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_assets.h"
#include "puzzle/level_generator.h"
#include "puzzle/level_generator1.h"
#include "puzzle/tube_controller.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/coin_fx_target.h"
#include "screens/get_coin_vfx.h"
#include "screens/screens_for_game.h"
#include "screens/sounds_for_game.h"
#include "screens/tutorial.h"
#include "screens/ui_manager.h"

namespace {

// The scene values of the board (assets/config/level_layout.json). The defaults stand in
// when the file is missing, and for a value that is malformed or out of range.
struct LevelLayout {
  float cameraSize = 10.0f;
  float firstRowY = 3.2f;
  float centerRowY = 0.0f;
  float secondRowY = -3.4f;
  std::vector<float> rowSegmentPos{2.4f, 2.4f, 2.4f, 2.4f, 2.05f, 1.9f, 1.75f};
};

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

// Every value is checked: a positive camera size that keeps a bottle large enough to tap, row
// heights inside the view, and spacings that keep each row on the screen with its neighbours
// apart. A value outside its range is logged and its default used.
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

nlohmann::ordered_json ColorJson(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// The text level reader's authoring field, on a canvas of its own under the reader: the
// number of text levels CreateLevel reads. The game never shows it: the canvas starts inactive
// and a designer activates it. Its look is an authoring aid's, not the game's.
engine::InputField* BuildLevelCountField(engine::Scene& scene, engine::Transform* reader) {
  using deposit::UiParts;
  engine::GameObject* root = scene.CreateObject("LevelReaderCanvas", reader);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 1000;  // over the game's screens while a designer uses it
  canvas->referenceResolution = {1080, 1920};
  engine::GameObject* go = scene.CreateObject("LevelCountField", root->transform());
  UiParts::Rect(go, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 120});
  engine::Image* background = UiParts::Fill(go, engine::Color(1, 1, 1, 1), true);
  auto* field = go->AddComponent<engine::InputField>();
  field->targetGraphic = background;
  field->SetContentType(engine::InputField::ContentType::INTEGER_NUMBER);
  engine::GameObject* text = scene.CreateObject("Text", go->transform());
  UiParts::Stretch(text);
  field->textComponent =
      UiParts::Label(text, "", 56, engine::Color(0, 0, 0, 1), engine::TextAnchor::MIDDLE_CENTER);
  root->SetActive(false);
  return field;
}

nlohmann::ordered_json BottleJson(const TubeController& bottle, const LevelGenerator* builder) {
  nlohmann::ordered_json colors = nlohmann::ordered_json::array();
  for (int i = 0;
       i < bottle.numberOfColorsInBottle && i < static_cast<int>(bottle.bottleColors.size()); ++i) {
    colors.push_back(
        builder ? builder->GetIDFromColor(bottle.bottleColors[static_cast<std::size_t>(i)]) : 0);
  }
  engine::Vector3 p = bottle.transform()->position();
  float rotation = bottle.transform()->eulerAngles().z;
  if (rotation > 180.0f) rotation -= 360.0f;
  nlohmann::ordered_json out;
  out["state"] = static_cast<int>(bottle.currentState);
  out["count"] = bottle.numberOfColorsInBottle;
  out["colors"] = std::move(colors);
  out["x"] = p.x;
  out["y"] = p.y;
  out["rotation"] = rotation;
  return out;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  const LevelLayout layout = ReadLevelLayout();

  engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = layout.cameraSize;

  engine::GameObject* gameObject = scene.CreateObject("GameManager");
  GameManager* game = gameObject->AddComponent<GameManager>();

  engine::GameObject* builderObject = scene.CreateObject("LevelGenerator");
  LevelGenerator* builder = builderObject->AddComponent<LevelGenerator>();
  engine::Transform* root = builderObject->transform();
  builder->firstRowRootTrs = Anchor(scene, root, "FirstRowRoot", layout.firstRowY);
  builder->centerRowRootTrs = Anchor(scene, root, "CenterRowRoot", layout.centerRowY);
  builder->secondRowRootTrs = Anchor(scene, root, "SecondRowRoot", layout.secondRowY);
  builder->rowSegmentPos = layout.rowSegmentPos;
  builder->colorConfig = LoadPalettes();
  if (engine::GameObject* bottleTemplate = BuildBottleTemplate(scene)) {
    builder->tubeInPrefab = bottleTemplate->GetComponent<TubeController>();
  }
  game->levelGen = builder;

  engine::GameObject* readerObject = scene.CreateObject("LevelGenerator1");
  LevelGenerator1* reader = readerObject->AddComponent<LevelGenerator1>();
  reader->inputField = BuildLevelCountField(scene, readerObject->transform());

  // The screens part: canvas, views, audio, coin effect, tutorial, event system.
  ScreensRefs screens = BuildScreens(scene, builder->colorConfig);
  // Advertising: the front, its two placeholder networks and the view of their placeholders.
  BuildAds(scene);
  game->uiManager = screens.uiManager;
  game->tutorial = screens.tutorial;
  game->getCoinVfx = screens.getCoinVfx;
  game->bgManager = screens.bgManager;
  game->bottleSkinManager = screens.bottleSkinManager;
  builder->coinTarget = screens.coinTarget;
  // What the game controller, the bottles and the level builder call of the screens, sounds
  // and advertising. The three hold nothing: each call finds the screens of the scene.
  static ScreensForGame screensForGame;
  static SoundsForGame soundsForGame;
  static AdsForGame adsForGame;
  game->screens = &screensForGame;
  game->sounds = &soundsForGame;
  game->ads = &adsForGame;

  // The client kit: settings object, waiting indicator and the game-server client.
  netkit::BuildKitObjects(scene);
  // The kit's front to the engine's random generator, made with the settings object: it seeds
  // the generator once, from the clock's millisecond, before the game's first draw, so that
  // the shop's "Unlock Random" differs between installs. (The user id and the order ids come
  // from the cryptographic source, not from it.)
  netkit::RandomCenter::Instance();
  scene.CreateObject("HttpManager")->AddComponent<netkit::HttpManager>();
  // The deposit module: the payment-center client, the pending orders, the payment web view, the
  // deposit panel, the card form and the coin packs.
  scene.CreateObject("PayCenterHttpManager")->AddComponent<deposit::PayCenterHttpManager>();
  scene.CreateObject("PendingOrders")->AddComponent<deposit::PendingOrders>();
  deposit::WebViewCanvas* payment = deposit::BuildWebViewCanvas(scene);
  deposit::DepositInfoUI* panel = deposit::BuildDepositInfoUI(scene, payment);
  deposit::BuildCreditCardUI(scene, panel, payment);
  scene.CreateObject("CoinPackStore")->AddComponent<deposit::CoinPackStore>();
}

void AppendGameState(nlohmann::ordered_json& dump) {
  GameManager* game = GameManager::instance;
  if (!game) {
    dump["level"] = nullptr;
    return;
  }
  const LevelGenerator* builder = game->levelGen.get();
  dump["level"] = game->currentLv;
  dump["coins"] = game->currentCoin;
  dump["gameState"] = static_cast<int>(game->currentState);
  dump["bottleFull"] = game->currentBottleFull;
  dump["goal"] = builder ? builder->numberBottleWin : 0;
  dump["hiddenMode"] = game->hidenLevelMode;
  engine::Camera* camera = engine::Camera::main();
  dump["cameraSize"] = camera ? nlohmann::ordered_json(camera->orthographicSize) : nullptr;

  nlohmann::ordered_json bottles = nlohmann::ordered_json::array();
  for (const auto& bottle : game->tubeListInGame) {
    if (bottle) bottles.push_back(BottleJson(*bottle, builder));
  }
  dump["bottles"] = std::move(bottles);
  const TubeController* locked = builder ? builder->hintTube.get() : nullptr;
  if (locked && locked->currentState == BOTTLE_STATE::LOCK) {
    dump["locked"] = BottleJson(*locked, builder);
  } else {
    dump["locked"] = nullptr;
  }

  nlohmann::ordered_json palette = nlohmann::ordered_json::array();
  if (builder) {
    for (const engine::Color& c : builder->currentColorConfig.colorList)
      palette.push_back(ColorJson(c));
  }
  dump["palette"] = std::move(palette);
  dump["undoRecords"] = game->undoElementsList.size();

  dump["views"] = ScreensViewState(game->uiManager.get());
  netkit::AppendKitState(dump);
}
