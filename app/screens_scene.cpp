#include "app/screens_scene.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_control.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/achie_view.h"
#include "screens/achievement_item.h"
#include "screens/audio_manager.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/coin_fx_target.h"
#include "screens/finish_view.h"
#include "screens/fly_coin.h"
#include "screens/game_view.h"
#include "screens/get_coin_vfx.h"
#include "screens/profile_view.h"
#include "screens/shop_view.h"
#include "screens/splash_screen.h"
#include "screens/tutorial.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Scene;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

const char* const kConfigPath = "config/screens";

json LoadConfig() {
  std::optional<std::string> text = engine::Resources::LoadText(kConfigPath);
  if (!text) {
    engine::Log::Error(std::string("Screens configuration ") + kConfigPath +
                       " is missing; the screens use plain defaults.");
    return json::object();
  }
  json cfg = json::parse(*text, nullptr, false);
  if (!cfg.is_object()) {
    engine::Log::Error(std::string("Screens configuration ") + kConfigPath +
                       " is not a JSON object; the screens use plain defaults.");
    return json::object();
  }
  return cfg;
}

// Reading of configuration values that never throws: a missing or mistyped value gives the
// fallback.
const json& At(const json& j, const std::string& key) {
  static const json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}
std::string StringAt(const json& j, const std::string& key, std::string fallback = "") {
  const json& v = At(j, key);
  return v.is_string() ? v.get<std::string>() : fallback;
}
float FloatAt(const json& j, const std::string& key, float fallback) {
  const json& v = At(j, key);
  return v.is_number() ? v.get<float>() : fallback;
}
int IntAt(const json& j, const std::string& key, int fallback) {
  const json& v = At(j, key);
  return v.is_number_integer() ? v.get<int>() : fallback;
}
bool BoolAt(const json& j, const std::string& key, bool fallback) {
  const json& v = At(j, key);
  return v.is_boolean() ? v.get<bool>() : fallback;
}
std::vector<float> Floats(const json& v) {
  std::vector<float> out;
  if (!v.is_array()) return out;
  for (const json& e : v) out.push_back(e.is_number() ? e.get<float>() : 0.0f);
  return out;
}
Vector2 Vec2At(const json& j, const std::string& key, Vector2 fallback) {
  std::vector<float> f = Floats(At(j, key));
  return f.size() >= 2 ? Vector2{f[0], f[1]} : fallback;
}
Vector3 Vec3(const json& v, Vector3 fallback) {
  std::vector<float> f = Floats(v);
  if (f.size() >= 3) return {f[0], f[1], f[2]};
  if (f.size() == 2) return {f[0], f[1], 0};
  return fallback;
}
std::vector<std::string> Strings(const json& v) {
  std::vector<std::string> out;
  if (!v.is_array()) return out;
  for (const json& e : v) {
    if (e.is_string()) out.push_back(e.get<std::string>());
  }
  return out;
}
bool Contains(const std::vector<std::string>& list, const std::string& s) {
  for (const auto& e : list) {
    if (e == s) return true;
  }
  return false;
}

engine::TextAnchor AnchorNamed(const std::string& name) {
  static const char* const names[] = {"UPPER_LEFT",   "UPPER_CENTER",  "UPPER_RIGHT",
                                      "MIDDLE_LEFT",  "MIDDLE_CENTER", "MIDDLE_RIGHT",
                                      "LOWER_LEFT",   "LOWER_CENTER",  "LOWER_RIGHT"};
  for (int i = 0; i < 9; ++i) {
    if (name == names[i]) return static_cast<engine::TextAnchor>(i);
  }
  return engine::TextAnchor::MIDDLE_CENTER;
}

void Hide(CanvasGroup* group) {
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
}

// Builds the objects from the configuration's elements, keyed by element name.
class Builder {
 public:
  Builder(Scene& scene, const json& cfg) : scene_(scene), cfg_(cfg) {}

  const json& Element(const std::string& key) const { return At(At(cfg_, "elements"), key); }

  Color ColorOf(const json& v, Color fallback) const {
    if (v.is_string()) return ColorOf(At(At(cfg_, "colors"), v.get<std::string>()), fallback);
    std::vector<float> f = Floats(v);
    if (f.size() >= 3) return {f[0], f[1], f[2], f.size() >= 4 ? f[3] : 1.0f};
    return fallback;
  }

  // A UI object under `parent` with its rectangle from element `key`.
  GameObject* Ui(const std::string& name, Transform* parent, const std::string& key) {
    GameObject* go = scene_.CreateObject(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    const json& e = Element(key);
    if (BoolAt(e, "stretch", false)) {
      rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    } else {
      Vector2 anchor = Vec2At(e, "anchor", {0.5f, 0.5f});
      rect->Set(Vec2At(e, "anchorMin", anchor), Vec2At(e, "anchorMax", anchor),
                Vec2At(e, "pivot", {0.5f, 0.5f}), Vec2At(e, "pos", {0, 0}),
                Vec2At(e, "size", {100, 100}));
    }
    return go;
  }
  GameObject* Ui(const std::string& name, Transform* parent) { return Ui(name, parent, name); }

  Image* AddImage(GameObject* go, const std::string& key, bool raycastTarget) {
    auto* image = go->AddComponent<Image>();
    const json& e = Element(key);
    image->sprite = StringAt(e, "sprite");
    image->color = ColorOf(At(e, "color"), Color::White());
    image->raycastTarget = raycastTarget;
    return image;
  }

  // Labels never take pointer hits, so they do not keep taps from the bottles.
  Text* AddText(GameObject* go, const std::string& key) {
    auto* text = go->AddComponent<Text>();
    const json& e = Element(key);
    text->text = StringAt(e, "text");
    text->fontSize = IntAt(e, "fontSize", 48);
    text->color = ColorOf(At(e, "color"), Color::White());
    text->bold = BoolAt(e, "bold", false);
    text->alignment = AnchorNamed(StringAt(e, "align", "MIDDLE_CENTER"));
    text->raycastTarget = false;
    return text;
  }

  Image* ImageObject(const std::string& name, Transform* parent, bool raycastTarget = false) {
    return AddImage(Ui(name, parent), name, raycastTarget);
  }
  Text* TextObject(const std::string& name, Transform* parent, const std::string& key) {
    return AddText(Ui(name, parent, key), key);
  }
  Text* TextObject(const std::string& name, Transform* parent) {
    return TextObject(name, parent, name);
  }

  // A button: its background image (the pointer target), the Button and a "Label" child
  // with the element's text.
  Button* MakeButton(const std::string& name, Transform* parent, const std::string& key) {
    GameObject* go = Ui(name, parent, key);
    Image* background = AddImage(go, key, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = background;
    GameObject* label = scene_.CreateObject("Label", go->transform());
    label->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text* text = AddText(label, key);
    text->bold = true;
    text->color = ColorOf(At(At(cfg_, "colors"), "textLight"), Color::White());
    text->alignment = engine::TextAnchor::MIDDLE_CENTER;
    return button;
  }
  Button* MakeButton(const std::string& name, Transform* parent) {
    return MakeButton(name, parent, name);
  }

  // A full-screen view under the canvas: its rectangle, an optional background, its canvas
  // group (hidden unless `shown`) and its component.
  template <class View>
  View* MakeView(const std::string& name, Transform* canvas, bool background, bool shown) {
    GameObject* go = Ui(name, canvas);
    if (background) AddImage(go, name, true);
    auto* group = go->AddComponent<CanvasGroup>();
    if (!shown) Hide(group);
    View* view = go->AddComponent<View>();
    view->canvasGroup = group;
    return view;
  }

  template <class T>
  static void Bind(Button* button, T* target, void (T::*handler)()) {
    engine::Ref<T> ref = target;
    button->onClick.AddListener([ref, handler] {
      if (ref) (ref.get()->*handler)();
    });
  }

  Scene& scene() { return scene_; }
  const json& cfg() const { return cfg_; }

 private:
  Scene& scene_;
  const json& cfg_;
};

engine::SpriteRenderer* WorldSprite(Scene& scene, const std::string& name, Transform* parent,
                                    const std::string& sprite, Vector2 size, int sortingOrder) {
  GameObject* go = scene.CreateObject(name, parent);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = size;
  sr->sortingOrder = sortingOrder;
  return sr;
}

AudioManager* BuildAudio(Scene& scene, const json& cfg) {
  const json& audio = At(cfg, "audio");
  GameObject* root = scene.CreateObject("AudioManager");
  auto* manager = root->AddComponent<AudioManager>();
  std::vector<std::string> loop = Strings(At(audio, "loop"));
  std::vector<std::string> onAwake = Strings(At(audio, "playOnAwake"));
  struct Named {
    const char* field;
    engine::Ref<engine::AudioSource> AudioManager::*slot;
  };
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
    GameObject* child = scene.CreateObject(n.field, root->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = std::string("Sounds/") + n.field;
    source->loop = Contains(loop, n.field);
    source->playOnAwake = Contains(onAwake, n.field);
    manager->*n.slot = source;
  }
  for (const std::string& member : Strings(At(audio, "soundList"))) {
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

AdsControl* BuildAds(Scene& scene, const json& cfg) {
  const json& ads = At(cfg, "ads");
  auto* control = scene.CreateObject("AdsControl")->AddComponent<AdsControl>();
  struct Setting {
    const char* key;
    std::string AdsControl::*field;
  };
  const Setting settings[] = {
      {"Android_AppID", &AdsControl::Android_AppID},
      {"IOS_AppID", &AdsControl::IOS_AppID},
      {"Android_Banner_Key", &AdsControl::Android_Banner_Key},
      {"IOS_Banner_Key", &AdsControl::IOS_Banner_Key},
      {"Android_Interestital_Key", &AdsControl::Android_Interestital_Key},
      {"IOS_Interestital_Key", &AdsControl::IOS_Interestital_Key},
      {"Android_RW_Key", &AdsControl::Android_RW_Key},
      {"IOS_RW_Key", &AdsControl::IOS_RW_Key},
      {"androidVideoGameId", &AdsControl::androidVideoGameId},
      {"iOSVideoGameId", &AdsControl::iOSVideoGameId},
      {"androidVideoAdUnitId", &AdsControl::androidVideoAdUnitId},
      {"iOSVideoAdUnitId", &AdsControl::iOSVideoAdUnitId},
      {"androidVideoRWAdUnitId", &AdsControl::androidVideoRWAdUnitId},
      {"iOSVideoRWAdUnitId", &AdsControl::iOSVideoRWAdUnitId},
  };
  for (const Setting& s : settings) control->*s.field = StringAt(ads, s.key);
  control->testMode = BoolAt(ads, "testMode", false);
  control->currentAdsType = static_cast<AdsControl::ADS_TYPE>(IntAt(ads, "currentAdsType", 0));
  return control;
}

BGManager* BuildWall(Scene& scene, const json& cfg) {
  const json& wall = At(cfg, "wall");
  std::vector<std::string> sprites = Strings(At(wall, "sprites"));
  engine::SpriteRenderer* sr =
      WorldSprite(scene, "Wall", nullptr, sprites.empty() ? "" : sprites[0],
                  Vec2At(wall, "size", {20, 36}), IntAt(wall, "sortingOrder", -100));
  auto* manager = sr->gameObject()->AddComponent<BGManager>();
  manager->bgList = sprites;
  manager->bgSpr = sr;
  return manager;
}

BottleSkinManager* BuildSkins(Scene& scene, const json& cfg) {
  const json& skins = At(cfg, "bottleSkins");
  auto* manager = scene.CreateObject("BottleSkins")->AddComponent<BottleSkinManager>();
  manager->tubeSkinList = Strings(At(skins, "bodies"));
  manager->tubeMaskList = Strings(At(skins, "masks"));
  return manager;
}

GetCoinVfx* BuildCoinFly(Scene& scene, const json& cfg, CoinFXTarget* target) {
  const json& fly = At(cfg, "coinFly");
  GameObject* root = scene.CreateObject("CoinFly");
  auto* vfx = root->AddComponent<GetCoinVfx>();
  std::vector<engine::Ref<Transform>> path;
  const json& points = At(fly, "path");
  if (points.is_array()) {
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject* point = scene.CreateObject("CoinPath" + std::to_string(i), root->transform());
      point->transform()->SetPosition(Vec3(points[i], {0, 0, 0}));
      path.push_back(point->transform());
    }
  }
  path.push_back(target->transform());  // the flight ends at the coin display
  int coins = IntAt(fly, "coins", 5);
  for (int i = 0; i < coins; ++i) {
    engine::SpriteRenderer* sr =
        WorldSprite(scene, "FlyCoin" + std::to_string(i), root->transform(),
                    StringAt(fly, "sprite", "Coin"), Vec2At(fly, "size", {0.8f, 0.8f}),
                    IntAt(fly, "sortingOrder", 60));
    auto* coin = sr->gameObject()->AddComponent<FlyCoin>();
    coin->path = path;
    sr->gameObject()->SetActive(false);
    vfx->coinObjectList.push_back(coin);
  }
  return vfx;
}

// A progress bar: its back, the filled bar and the progress label on it.
Image* ProgressBar(Builder& b, Transform* parent, const std::string& prefix,
                   engine::Ref<Text>* label) {
  Image* back = b.ImageObject(prefix + "BarBack", parent);
  Image* bar = b.ImageObject(prefix + "Bar", back->transform());
  bar->type = Image::Type::FILLED;
  bar->fillMethod = Image::FillMethod::HORIZONTAL;
  *label = b.TextObject(prefix + "Progress", back->transform());
  return bar;
}

// A canvas object with the configured scaler.
engine::Canvas* MakeCanvas(Builder& b, const std::string& name, Transform* parent,
                           int sortingOrder) {
  auto* canvas = b.scene().CreateObject(name, parent)->AddComponent<engine::Canvas>();
  const json& cfg = At(b.cfg(), "canvas");
  canvas->referenceResolution = Vec2At(cfg, "referenceResolution", {1080, 1920});
  canvas->matchWidthOrHeight = FloatAt(cfg, "matchWidthOrHeight", 0.5f);
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Tutorial* BuildTutorial(Builder& b) {
  Scene& scene = b.scene();
  const json& cfg = At(b.cfg(), "tutorial");
  GameObject* root = scene.CreateObject("Tutorial");
  auto* tutorial = root->AddComponent<Tutorial>();
  std::string sprite = StringAt(cfg, "handSprite", "Hand");
  Vector2 size = Vec2At(cfg, "handSize", {1.2f, 1.2f});
  int order = IntAt(cfg, "handSortingOrder", 70);
  const char* hands[] = {"Hand1", "Hand2"};
  const char* keys[] = {"hand1", "hand2"};
  engine::Ref<GameObject>* slots[] = {&tutorial->hand1, &tutorial->hand2};
  for (int i = 0; i < 2; ++i) {
    engine::SpriteRenderer* sr = WorldSprite(scene, hands[i], root->transform(), sprite, size, order);
    sr->transform()->SetPosition(Vec3(At(cfg, keys[i]), {0, 0, 0}));
    *slots[i] = sr->gameObject();
  }
  // The guide text is drawn by a canvas of its own, so that it goes with the tutorial object.
  engine::Canvas* canvas = MakeCanvas(b, "TutorialCanvas", root->transform(),
                                      IntAt(b.cfg(), "tutorialCanvasSortingOrder", 5));
  tutorial->guideTxt = b.TextObject("TutorialText", canvas->transform());
  return tutorial;
}

GameView* BuildGameView(Builder& b, Transform* canvas) {
  auto* view = b.MakeView<GameView>("GameView", canvas, false, true);
  Transform* root = view->transform();
  view->levelTxt = b.TextObject("LevelText", root);
  Builder::Bind(b.MakeButton("ProfileButton", root), view, &GameView::ShowProfile);
  Builder::Bind(b.MakeButton("LevelBonusButton", root), view, &GameView::ShowLevelBonusView);
  Image* board = b.ImageObject("CoinBoard", root);
  view->coinIconInBoard = b.ImageObject("CoinIcon", board->transform())->transform();
  view->coinTxt = b.TextObject("CoinText", board->transform());
  Builder::Bind(b.MakeButton("ShopButton", root), view, &GameView::ShowShop);
  Button* replay = b.MakeButton("ReplayButton", root);
  Builder::Bind(replay, view, &GameView::Replay);
  view->replayBtn = replay;

  Image* mask = b.ImageObject("BoosterMask", root, true);
  view->boosterMask = mask->gameObject();
  mask->gameObject()->SetActive(false);

  GameObject* booster = b.Ui("Booster", root);
  view->booster = booster;
  Button* undo = b.MakeButton("UndoButton", booster->transform());
  Builder::Bind(undo, view, &GameView::Undo);
  view->remainUndoTxt = b.TextObject("UndoCount", undo->transform());
  view->undoRWIcon = b.ImageObject("UndoPrice", undo->transform())->gameObject();
  view->undoDes = b.TextObject("UndoDes", undo->transform())->gameObject();
  Button* hint = b.MakeButton("HintButton", booster->transform());
  Builder::Bind(hint, view, &GameView::ShowHintView);
  view->hintBtn = hint;
  view->hintRWIcon = b.TextObject("HintPrice", hint->transform())->gameObject();
  Builder::Bind(b.MakeButton("HintVideoButton", booster->transform()), view, &GameView::WatchAds);

  Image* pointer = b.ImageObject("BoosterTut", root);
  b.TextObject("BoosterTutText", pointer->transform());
  view->boosterTut = pointer->gameObject();
  pointer->gameObject()->SetActive(false);
  return view;
}

// A coin board (background, coin icon, label) under `parent`; returns the label.
Text* CoinBoard(Builder& b, Transform* parent, const std::string& prefix,
                engine::Ref<Transform>* icon) {
  Image* board = b.ImageObject(prefix + "CoinBoard", parent);
  Image* coin = b.ImageObject(prefix + "CoinIcon", board->transform());
  if (icon) *icon = coin->transform();
  return b.TextObject(prefix + "CoinText", board->transform());
}

ShopView* BuildShopView(Builder& b, Transform* canvas) {
  auto* view = b.MakeView<ShopView>("ShopView", canvas, true, false);
  Transform* root = view->transform();
  b.TextObject("ShopTitle", root);
  view->coinTxt = CoinBoard(b, root, "Shop", &view->coinIconInBoard);
  Builder::Bind(b.MakeButton("ShopVideoButton", root), view, &ShopView::WatchAds);
  Builder::Bind(b.MakeButton("ShopCloseButton", root), view, &ShopView::HideView);
  return view;
}

AchieView* BuildAchieView(Builder& b, Transform* canvas) {
  auto* view = b.MakeView<AchieView>("AchieView", canvas, false, false);
  Image* board = b.ImageObject("AchieBoard", view->transform());
  Transform* t = board->transform();
  view->achieBoard = board->GetComponent<RectTransform>();
  b.TextObject("AchieTitle", t);
  view->achieName = b.TextObject("AchieName", t);
  view->achieDes = b.TextObject("AchieDes", t);
  view->achieBonusCoin = b.TextObject("AchieBonusCoin", t);
  view->progressImage = ProgressBar(b, t, "Achie", &view->progressTxt);
  return view;
}

AchievementItem* BuildAchievementRow(Builder& b, Transform* list) {
  Image* board = b.ImageObject("AchievementRow", list);
  auto* row = board->gameObject()->AddComponent<AchievementItem>();
  Transform* t = board->transform();
  row->achieBoard = board;
  row->achieStroke = board;  // the row's outline is its board in this layout
  row->achieIcon = b.ImageObject("AchieRowIcon", t);
  row->achieName = b.TextObject("AchieRowName", t);
  row->achieDes = b.TextObject("AchieRowDes", t);
  row->bonusCoinTxt = b.TextObject("AchieRowBonus", t);
  row->progressBar = ProgressBar(b, t, "AchieRow", &row->progressTxt);
  return row;
}

std::vector<AchievementData> Achievements(const json& cfg) {
  std::vector<AchievementData> out;
  const json& list = At(cfg, "achievements");
  const json& sprites = At(cfg, "achievementSprites");
  if (!list.is_array()) return out;
  for (const json& e : list) {
    AchievementData d;
    d.achieID = IntAt(e, "achieID", static_cast<int>(out.size()));
    d.achieIconLock = StringAt(sprites, "achieIconLock");
    d.achieIconUnlock = StringAt(sprites, "achieIconUnlock");
    d.achieBoardLock = StringAt(sprites, "achieBoardLock");
    d.achieBoardUnLock = StringAt(sprites, "achieBoardUnLock");
    d.strokeLock = StringAt(sprites, "strokeLock");
    d.strokeUnLock = StringAt(sprites, "strokeUnLock");
    d.achieName = StringAt(e, "achieName");
    d.achieDes = StringAt(e, "achieDes");
    d.bonusCoin = IntAt(e, "bonusCoin", 0);
    d.maxValue = IntAt(e, "maxValue", 1);
    d.currentValue = IntAt(e, "currentValue", 0);
    out.push_back(d);
  }
  return out;
}

ProfileView* BuildProfileView(Builder& b, Transform* canvas, AchieView* popup) {
  auto* view = b.MakeView<ProfileView>("ProfileView", canvas, true, false);
  Transform* root = view->transform();
  const json& sprites = At(b.cfg(), "profile");
  view->soundOn = StringAt(sprites, "soundOn");
  view->soundOff = StringAt(sprites, "soundOff");
  view->hapticOn = StringAt(sprites, "hapticOn");
  view->hapticOff = StringAt(sprites, "hapticOff");
  b.TextObject("ProfileTitle", root);
  view->coinTxt = CoinBoard(b, root, "Profile", nullptr);
  Button* sound = b.MakeButton("SoundButton", root);
  Builder::Bind(sound, view, &ProfileView::ToggleSound);
  view->soundIcon = b.ImageObject("SoundIcon", sound->transform());
  Button* haptic = b.MakeButton("HapticButton", root);
  Builder::Bind(haptic, view, &ProfileView::ToggleHaptic);
  view->hapticIcon = b.ImageObject("HapticIcon", haptic->transform());
  Builder::Bind(b.MakeButton("ProfileShopButton", root), view, &ProfileView::ShowShop);
  b.TextObject("AchievementsTitle", root);
  GameObject* list = b.Ui("AchievementList", root);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = FloatAt(At(b.cfg(), "achievementList"), "spacing", 12);
  view->achieItemRoot = list->transform();
  view->achieItemObject = BuildAchievementRow(b, list->transform());
  view->achieDataList = Achievements(b.cfg());
  view->achieView = popup;
  Builder::Bind(b.MakeButton("ProfileCloseButton", root), view, &ProfileView::HideView);
  return view;
}

FinishView* BuildFinishView(Builder& b, Transform* canvas) {
  auto* view = b.MakeView<FinishView>("FinishView", canvas, true, false);
  Transform* root = view->transform();
  view->awesomeTxt = b.TextObject("AwesomeText", root)->transform();
  view->bigCoin = b.ImageObject("BigCoin", root)->transform();
  Image* board = b.ImageObject("BonusCoinBoard", root);
  b.TextObject("BonusCoinText", board->transform());
  view->bonusCoinBoard = board->transform();
  Button* next = b.MakeButton("ContinueButton", root);
  Builder::Bind(next, view, &FinishView::NextLevel);
  view->continueBtn = next->transform();

  // The effects play in the world, in front of the bottles.
  const json& fx = At(b.cfg(), "finishEffects");
  const char* names[] = {"FinishConfetti", "FinishStars"};
  const char* keys[] = {"confetti", "stars"};
  engine::Ref<engine::ParticleSystem>* slots[] = {&view->confetVfx, &view->starVfx};
  for (int i = 0; i < 2; ++i) {
    GameObject* go = b.scene().CreateObject(names[i]);
    go->transform()->SetPosition(Vec3(At(fx, keys[i]), {0, 0, 0}));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->startColor = b.ColorOf(json("accent"), Color::White());
    *slots[i] = ps;
    go->SetActive(false);
  }
  return view;
}

WarningView* BuildPopup(Builder& b, Transform* canvas, const std::string& name) {
  const json& popup = At(At(b.cfg(), "popups"), name);
  auto* view = b.MakeView<WarningView>(name, canvas, true, false);
  Image* board = b.ImageObject("PopupBoard", view->transform());
  Transform* t = board->transform();
  Text* title = b.TextObject("PopupTitle", t);
  title->text = StringAt(popup, "title");
  Text* text = b.TextObject("PopupText", t);
  text->text = StringAt(popup, "text");
  view->warningTxt = text;
  Builder::Bind(b.MakeButton(StringAt(popup, "okButton", name + "OkButton"), t, "PopupButton"),
                view, &WarningView::HideView);
  return view;
}

void BuildSplash(Builder& b) {
  engine::Canvas* canvas =
      MakeCanvas(b, "SplashCanvas", nullptr, IntAt(b.cfg(), "splashCanvasSortingOrder", 100));
  Image* cover = b.ImageObject("Splash", canvas->transform(), true);
  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
  auto* splash = cover->gameObject()->AddComponent<SplashScreen>();
  splash->canvasGroup = group;
  b.TextObject("SplashTitle", cover->transform());
  b.TextObject("SplashSubtitle", cover->transform());
}

}  // namespace

ScreensRefs BuildScreens(Scene& scene) {
  json cfg;
  try {
    cfg = LoadConfig();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Screens configuration: ") + e.what());
    cfg = json::object();
  }
  Builder b(scene, cfg);
  ScreensRefs refs;

  refs.eventSystem = scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  refs.bgManager = BuildWall(scene, cfg);
  refs.bottleSkinManager = BuildSkins(scene, cfg);
  refs.audioManager = BuildAudio(scene, cfg);
  refs.adsControl = BuildAds(scene, cfg);
  refs.coinTarget = scene.CreateObject("CoinTarget")->AddComponent<CoinFXTarget>();
  refs.getCoinVfx = BuildCoinFly(scene, cfg, refs.coinTarget);
  refs.tutorial = BuildTutorial(b);

  engine::Canvas* canvas =
      MakeCanvas(b, "Canvas", nullptr, IntAt(At(cfg, "canvas"), "sortingOrder", 10));
  Transform* root = canvas->transform();

  // Drawing order: later views lie on top of earlier ones.
  GameView* gameView = BuildGameView(b, root);
  ShopView* shopView = BuildShopView(b, root);
  ProfileView* profileView = BuildProfileView(b, root, nullptr);
  FinishView* finishView = BuildFinishView(b, root);
  profileView->achieView = BuildAchieView(b, root);
  WarningView* bonusLevelView = BuildPopup(b, root, "LevelBonusView");
  WarningView* hintView = BuildPopup(b, root, "HintView");
  WarningView* warningView = BuildPopup(b, root, "WarningView");
  BuildSplash(b);

  auto* ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
  ui->gameView = gameView;
  ui->finishView = finishView;
  ui->shopView = shopView;
  ui->warningView = warningView;
  ui->bonusLevelView = bonusLevelView;
  ui->hintView = hintView;
  ui->profileView = profileView;
  ui->Sims = Strings(At(cfg, "safeAreaDevices"));
  refs.uiManager = ui;
  return refs;
}

nlohmann::ordered_json ScreensViewState(const UIManager* ui) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (!ui) return out;
  auto shown = [](const BaseView* view) {
    if (!view || !view->canvasGroup) return false;
    const CanvasGroup* group = view->canvasGroup.get();
    return group->alpha > 0.0f && group->interactable;
  };
  out["gameView"] = shown(ui->gameView.get());
  out["finishView"] = shown(ui->finishView.get());
  out["shopView"] = shown(ui->shopView.get());
  out["warningView"] = shown(ui->warningView.get());
  out["bonusLevelView"] = shown(ui->bonusLevelView.get());
  out["hintView"] = shown(ui->hintView.get());
  out["profileView"] = shown(ui->profileView.get());
  return out;
}
