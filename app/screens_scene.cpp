/*
 * Builds the game's screens and the world objects that go with them (wall, audio sources, coin
 * flight, tutorial hands, finish effects) from a JSON configuration, and reports which views are
 * showing. Values are read with a type or range check and a fallback, so a bad entry costs its own
 * default and not the whole screen. Builder turns an element's name into an object with a
 * rectangle, image, text or button; the Build functions compose these into views and bind the
 * buttons to view methods. Order matters: the shop counts the walls and skins built before it, and
 * later views cover earlier ones.
 */
#include "app/screens_scene.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/art/palette_icon_name.h"
#include "deposit/coin_pack_store.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/config_value.h"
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
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/achie_view.h"
#include "screens/achievement_item.h"
#include "screens/ad_placeholder_view.h"
#include "screens/audio_manager.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/coin_fx_target.h"
#include "screens/edge_position.h"
#include "screens/finish_view.h"
#include "screens/fly_coin.h"
#include "screens/game_view.h"
#include "screens/get_coin_vfx.h"
#include "screens/item_shop_ui.h"
#include "screens/profile_view.h"
#include "screens/rotate_object.h"
#include "screens/shop_view.h"
#include "screens/splash_screen.h"
#include "screens/tutorial.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::ConfigValue;
using engine::GameObject;
using engine::Image;
using engine::NumberRange;
using engine::RectTransform;
using engine::Scene;
using engine::Text;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

// Resources are loaded by the name without its extension; the form with ".json" names the source
// of a value in log messages.
const char* const kConfigPath = "config/screens";
const char* const kConfigFile = "config/screens.json";

// The ranges that work. Canvas values are pixels of the 1080x1920 reference screen, world
// values world units.
constexpr NumberRange kAnchor{0, 1};  // anchors and pivots: fractions of the parent's rect
// Negative values are allowed because this range also serves as the first check of an element's
// size, which may be negative on a stretched axis.
constexpr NumberRange kCanvasPlace{-10000, 10000};
constexpr NumberRange kCanvasSize{1, 10000};
constexpr NumberRange kFontSize{1, 1000};
constexpr NumberRange kOutlineWidth{0, 64};
// The range of a signed 16-bit number. The defaults used below are -100 for the wall, 5 for the
// tutorial's canvas, 10 for the main canvas, 60 for the coins, 70 for the hands and 100 for the
// splash.
constexpr NumberRange kOrder{-32768, 32767};  // sorting orders
constexpr NumberRange kResolution{16, 16384};
constexpr NumberRange kWorldPlace{-1000, 1000};
// The minimum is above 0, so a sprite cannot be configured down to nothing.
constexpr NumberRange kWorldSize{0.01, 1000};
constexpr NumberRange kCoinCount{0, 100};  // coins of the coin-fly effect
// The upper bound is the largest 32-bit int, so a value that passes the check fits the int it is
// stored in.
constexpr NumberRange kAmount{0, 2147483647};

// The result is an object on every path. After a failure it is an empty one, so later lookups find
// nothing and take their own defaults, and callers need no check.
json LoadConfig() {
  engine::Result<std::string> text = engine::Resources::LoadText(kConfigPath);
  if (!text) {
    engine::Log::Error(std::string("Screens configuration ") + kConfigPath +
                       " is missing; the screens use plain defaults.");
    return json::object();
  }
  // The last argument turns parse exceptions off. Malformed text then gives a discarded value,
  // which is not an object, so a syntax error and a file holding a list end in the same branch
  // below.
  json cfg = json::parse(*text, nullptr, false);
  if (!cfg.is_object()) {
    engine::Log::Error(std::string("Screens configuration ") + kConfigPath +
                       " is not a JSON object; the screens use plain defaults.");
    return json::object();
  }
  return cfg;
}

// Reading of configuration values that never throws: a missing or mistyped value gives the
// fallback. Numbers are read through engine::ConfigValue, which checks them against their range.
const json& At(const json& j, const std::string& key) {
  // Static, because the function returns a reference and a local null would be gone by the time
  // the caller reads it. Being null, it can be passed to At again, so nested lookups such as
  // At(At(cfg, "elements"), key) need no test between the steps.
  static const json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}
// The fallback stands in for a missing or mistyped value only. An empty string written in the
// configuration is kept as it is.
std::string StringAt(const json& j, const std::string& key, std::string fallback = "") {
  const json& v = At(j, key);
  return v.is_string() ? v.get<std::string>() : fallback;
}
bool BoolAt(const json& j, const std::string& key, bool fallback) {
  const json& v = At(j, key);
  return v.is_boolean() ? v.get<bool>() : fallback;
}
// Entries that are not strings are dropped and the later ones move up: ["a", 3, "b"] gives a and
// b, with b at index 1. This matters for lists matched by index, such as the shop's icons and the
// bottle skins.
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

// The position of a name in the table is cast to the enumeration, so the table must keep the
// enumeration's order: "MIDDLE_CENTER" is entry 4. An unknown name, or one in another case, is
// centred without a log line.
engine::TextAnchor AnchorNamed(const std::string& name) {
  static const char* const names[] = {"UPPER_LEFT",   "UPPER_CENTER",  "UPPER_RIGHT",
                                      "MIDDLE_LEFT",  "MIDDLE_CENTER", "MIDDLE_RIGHT",
                                      "LOWER_LEFT",   "LOWER_CENTER",  "LOWER_RIGHT"};
  for (int i = 0; i < 9; ++i) {
    if (name == names[i]) return static_cast<engine::TextAnchor>(i);
  }
  return engine::TextAnchor::MIDDLE_CENTER;
}

// Alpha alone is not enough: an invisible view with the other two flags still set would go on
// taking taps. ScreensViewState reads alpha and interactable back to tell whether a view is shown.
void Hide(CanvasGroup* group) {
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
}

// Builds the objects from the configuration's elements, keyed by element name.
class Builder {
 public:
  // `elementsFile` names the file the elements come from in the log lines (the advertising
  // placeholder lays its own over the screens').
  Builder(Scene& scene, const json& cfg, const char* elementsFile = kConfigFile)
      : scene_(scene), cfg_(cfg), root_(cfg, kConfigFile), elements_(cfg, elementsFile) {
    const ConfigValue canvas = root_["canvas"];
    referenceResolution_ = canvas["referenceResolution"].Vec2(kResolution, {1080, 1920});
    matchWidthOrHeight_ = canvas["matchWidthOrHeight"].Float({0, 1}, 0.5f);
    // The named colours are read (and checked) once, however many elements use them.
    const ConfigValue colors = root_["colors"];
    // items() also walks a list, giving its indices as keys, so without this test a list would
    // register colours named "0", "1" and so on.
    if (colors.json().is_object()) {
      for (const auto& [name, value] : colors.json().items()) {
        colors_[name] = colors[name].ColorValue(Color::White());
      }
    }
  }

  // Gives the raw element for its strings and flags, while LookOf reads its numbers with their
  // range checks. A missing element gives null, from which every reader takes its default.
  const json& Element(const std::string& key) const { return At(At(cfg_, "elements"), key); }

  // The numbers of an element, read (and checked) once however many objects use it.
  struct Look {
    // When set, the rectangle's values are not read from the configuration at all, and Ui makes
    // the object fill its parent.
    bool stretch = false;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Color color;
    int fontSize = 48;
    Color outlineColor;
    float outlineWidth = 0;  // canvas units; 0: no outline
  };
  // The first request for a key reads the element and stores the result; later ones return the
  // stored copy, so a bad value of an element shared by many objects is logged once. The reference
  // stays valid while other looks are added, because a std::map does not move its entries. A key
  // without an element gets a look made of defaults.
  const Look& LookOf(const std::string& key) {
    auto it = looks_.find(key);
    if (it != looks_.end()) return it->second;
    const ConfigValue e = elements_["elements"][key];
    Look look;
    look.stretch = BoolAt(e.json(), "stretch", false);
    if (!look.stretch) {
      // "anchor" is the fallback of both corners. With "anchor": [0.5, 1] alone, both corners are
      // (0.5, 1) and the element hangs from one point; adding "anchorMax": [1, 1] stretches it
      // along x from 0.5 to 1 and leaves y a point.
      const Vector2 anchor = e["anchor"].Vec2(kAnchor, {0.5f, 0.5f});
      look.anchorMin = e["anchorMin"].Vec2(kAnchor, anchor);
      look.anchorMax = e["anchorMax"].Vec2(kAnchor, anchor);
      look.pivot = e["pivot"].Vec2(kAnchor, {0.5f, 0.5f});
      look.pos = e["pos"].Vec2(kCanvasPlace, {0, 0});
      // On an axis where the anchors meet, the size is the element's own and must be positive
      // (an element of no size is neither seen nor pressed); where they stretch, it is added to
      // their span and may be 0 or negative.
      look.size = e["size"].Vec2(kCanvasPlace, {100, 100});
      // For example, a width of -80 is kept when the anchors run from 0 to 1 and makes the element
      // 80 narrower than its parent. With both anchors at 0.5 the same -80 is outside 1 to 10000
      // and becomes 100. The two axes are judged separately, so an element can stretch on one and
      // have its own size on the other.
      if (look.anchorMin.x == look.anchorMax.x) {
        look.size.x = static_cast<float>(
            engine::ConfigNumber::Check(e["size"][0].name(), look.size.x, kCanvasSize, 100));
      }
      if (look.anchorMin.y == look.anchorMax.y) {
        look.size.y = static_cast<float>(
            engine::ConfigNumber::Check(e["size"][1].name(), look.size.y, kCanvasSize, 100));
      }
    }
    look.color = ColorOf(e["color"], Color::White());
    look.fontSize = e["fontSize"].Int(kFontSize, 48);
    look.outlineColor = ColorOf(e["outlineColor"], Color{0, 0, 0, 1});
    look.outlineWidth = e["outlineWidth"].Float(kOutlineWidth, 0);
    // Returns the entry inside the map and not the local variable, so the reference outlives this
    // call.
    return looks_.emplace(key, look).first->second;
  }

  // A colour given as components, or by the name of an entry of "colors".
  Color ColorOf(const ConfigValue& v, Color fallback) const {
    // A name that "colors" does not hold gives the fallback silently; a misspelt colour name shows
    // up only as a wrong colour on the screen.
    if (v.json().is_string()) return NamedColor(v.json().get<std::string>(), fallback);
    return v.ColorValue(fallback);
  }
  Color NamedColor(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
  }

  // A UI object under `parent` with its rectangle from element `key`.
  GameObject* Ui(const std::string& name, Transform* parent, const std::string& key) {
    GameObject* go = scene_.CreateObject(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    const Look& look = LookOf(key);
    if (look.stretch) {
      // With the anchors at opposite corners the size is added to the parent's span, so a size of
      // 0 gives exactly the parent's rectangle.
      rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    } else {
      rect->Set(look.anchorMin, look.anchorMax, look.pivot, look.pos, look.size);
    }
    return go;
  }
  // The object's name doubles as its element key here, so renaming such an object in code also
  // needs its configuration entry renamed, or it falls back to a default rectangle and look.
  GameObject* Ui(const std::string& name, Transform* parent) { return Ui(name, parent, name); }

  // Whether an image takes pointer hits is decided by the calling code and not by the
  // configuration, so editing the file cannot make a decoration swallow taps meant for the
  // bottles.
  Image* AddImage(GameObject* go, const std::string& key, bool raycastTarget) {
    auto* image = go->AddComponent<Image>();
    image->sprite = StringAt(Element(key), "sprite");
    image->color = LookOf(key).color;
    image->raycastTarget = raycastTarget;
    return image;
  }

  // Labels never take pointer hits, so they do not keep taps from the bottles. A label over the
  // walls has an outline, so that it reads over every one of them.
  Text* AddText(GameObject* go, const std::string& key) {
    auto* text = go->AddComponent<Text>();
    const json& e = Element(key);
    const Look& look = LookOf(key);
    text->text = StringAt(e, "text");
    text->fontSize = look.fontSize;
    text->color = look.color;
    text->bold = BoolAt(e, "bold", false);
    text->alignment = AnchorNamed(StringAt(e, "align", "MIDDLE_CENTER"));
    text->outlineColor = look.outlineColor;
    text->outlineWidth = look.outlineWidth;
    text->raycastTarget = false;
    return text;
  }

  Image* ImageObject(const std::string& name, Transform* parent, bool raycastTarget = false) {
    return AddImage(Ui(name, parent), name, raycastTarget);
  }
  // The separate key lets several objects share one element's look while they keep names of their
  // own.
  Text* TextObject(const std::string& name, Transform* parent, const std::string& key) {
    return AddText(Ui(name, parent, key), key);
  }
  Text* TextObject(const std::string& name, Transform* parent) {
    return TextObject(name, parent, name);
  }

  // A button without a label: its background image (the pointer target) and the Button.
  Button* MakePlainButton(const std::string& name, Transform* parent, const std::string& key) {
    GameObject* go = Ui(name, parent, key);
    Image* background = AddImage(go, key, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = background;
    return button;
  }

  // A button: its background image (the pointer target), the Button and a "Label" child
  // with the element's text.
  Button* MakeButton(const std::string& name, Transform* parent, const std::string& key) {
    Button* button = MakePlainButton(name, parent, key);
    GameObject* go = button->gameObject();
    GameObject* label = scene_.CreateObject("Label", go->transform());
    label->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The label reads the same element as its button. The text and font size are the label's, but
    // the element's "color" belongs to the background, which is why the colour, the weight and the
    // alignment are replaced below.
    Text* text = AddText(label, key);
    text->bold = true;
    text->color = NamedColor("textLight", Color::White());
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
    // The background is a pointer target, so a shown view keeps taps from what lies behind it.
    // While the view is hidden, its group's blocksRaycasts flag is off and lets them through.
    if (background) AddImage(go, name, true);
    auto* group = go->AddComponent<CanvasGroup>();
    if (!shown) Hide(group);
    View* view = go->AddComponent<View>();
    view->canvasGroup = group;
    return view;
  }

  // Connects a button to a method without arguments. The listener holds an engine::Ref instead of
  // the bare pointer and tests it at each press, so a press that finds no target does nothing. A
  // button that must pass a value, such as a coin pack's index, adds a listener of its own.
  template <class T>
  static void Bind(Button* button, T* target, void (T::*handler)()) {
    engine::Ref<T> ref = target;
    button->onClick.AddListener([ref, handler] {
      if (ref) (ref.get()->*handler)();
    });
  }

  Scene& scene() { return scene_; }
  const json& cfg() const { return cfg_; }
  const ConfigValue& root() const { return root_; }
  // The scaler of every canvas.
  Vector2 referenceResolution() const { return referenceResolution_; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }

 private:
  Scene& scene_;
  // A reference, not a copy: the object given to the constructor must outlive the Builder.
  // BuildScreens and BuildAdPlaceholderView keep theirs in a local declared before the Builder; a
  // temporary would leave this dangling.
  const json& cfg_;
  // root_ and elements_ are made from the same configuration and differ in the file name their
  // messages carry. For the advertising placeholder a bad element number is reported under its own
  // file, while a bad canvas value or named colour is still reported under the screens'.
  const ConfigValue root_;
  const ConfigValue elements_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Look> looks_;
  Vector2 referenceResolution_;
  float matchWidthOrHeight_ = 0.5f;
};

// The size is given in world units by the caller, so replacing a sprite's picture does not change
// how large it stands in the world. A null parent puts the object at the top of the scene.
engine::SpriteRenderer* WorldSprite(Scene& scene, const std::string& name, Transform* parent,
                                    const std::string& sprite, Vector2 size, int sortingOrder) {
  GameObject* go = scene.CreateObject(name, parent);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = size;
  sr->sortingOrder = sortingOrder;
  return sr;
}

// Makes one child with an audio source for each entry of the table below. An entry's name has
// several uses: it is the child's name, the clip's name under "Sounds/", and the word by which the
// configuration's "loop", "playOnAwake" and "soundList" refer to it. Changing one therefore
// touches the sound files and the configuration too.
AudioManager* BuildAudio(Scene& scene, const json& cfg) {
  const json& audio = At(cfg, "audio");
  GameObject* root = scene.CreateObject("AudioManager");
  auto* manager = root->AddComponent<AudioManager>();
  std::vector<std::string> loop = Strings(At(audio, "loop"));
  std::vector<std::string> onAwake = Strings(At(audio, "playOnAwake"));
  // Pairs a name with a pointer to a member of AudioManager, so that one loop can fill fields that
  // have different names: manager->*n.slot is the field itself.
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
  // Must follow the loop above, because it copies the references stored there. The list keeps the
  // configuration's order, and a name written twice is added twice; an unknown name is logged and
  // left out.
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

// The first sprite of the list is on the wall from the start, and the whole list goes to the
// manager. Its length is later one of the limits on the shop's item count.
BGManager* BuildWall(Scene& scene, const ConfigValue& cfg) {
  const ConfigValue wall = cfg["wall"];
  std::vector<std::string> sprites = Strings(At(wall.json(), "sprites"));
  engine::SpriteRenderer* sr =
      WorldSprite(scene, "Wall", nullptr, sprites.empty() ? "" : sprites[0],
                  wall["size"].Vec2(kWorldSize, {20, 36}), wall["sortingOrder"].Int(kOrder, -100));
  auto* manager = sr->gameObject()->AddComponent<BGManager>();
  manager->bgList = sprites;
  manager->bgSpr = sr;
  return manager;
}

// Bodies and masks are two lists matched by index. The shop counts the shorter one: with 10 bodies
// and 9 masks it offers at most 9 items.
BottleSkinManager* BuildSkins(Scene& scene, const json& cfg) {
  const json& skins = At(cfg, "bottleSkins");
  auto* manager = scene.CreateObject("BottleSkins")->AddComponent<BottleSkinManager>();
  manager->tubeSkinList = Strings(At(skins, "bodies"));
  manager->tubeMaskList = Strings(At(skins, "masks"));
  return manager;
}

// A waypoint of the coin path: [x, y, z] in the world, or {"edge": side, "offset": [x, y, z]}:
// a point kept at that offset from an anchor that EdgePosition pins to the left (-1) or right
// (+1) edge of the view, so that the path follows the width of the screen.
Transform* CoinWaypoint(Scene& scene, const ConfigValue& point, size_t i, Transform* root) {
  Transform* parent = root;
  Vector3 offset{0, 0, 0};
  // For example, point 2 given as {"edge": 1, "offset": [-0.5, 2, 0]} makes an anchor
  // CoinPathEdge2 and under it CoinPath2 at the local position (-0.5, 2, 0). The waypoint is a
  // child, so it moves along when EdgePosition moves the anchor. Without "edge" the right side is
  // taken.
  if (point.json().is_object()) {
    GameObject* anchor = scene.CreateObject("CoinPathEdge" + std::to_string(i), root);
    anchor->AddComponent<EdgePosition>()->side = point["edge"].Float({-1, 1}, 1);
    parent = anchor->transform();
    offset = point["offset"].Vec3({-100, 100}, {0, 0, 0});
  } else {
    // These coordinates are applied below as a local position under the CoinFly root. They are
    // world coordinates as long as that root stays at the origin, so moving the root would shift
    // these points.
    offset = point.Vec3(kWorldPlace, {0, 0, 0});
  }
  GameObject* waypoint = scene.CreateObject("CoinPath" + std::to_string(i), parent);
  waypoint->transform()->SetLocalPosition(offset);
  return waypoint->transform();
}

// Needs the coin target to exist already, since its transform closes the path. The coins are built
// once, here, and share the same waypoints; the values they have in common are read before the
// loop so that a bad one is not logged again for each coin.
GetCoinVfx* BuildCoinFly(Scene& scene, const ConfigValue& cfg, CoinFXTarget* target) {
  const ConfigValue fly = cfg["coinFly"];
  GameObject* root = scene.CreateObject("CoinFly");
  auto* vfx = root->AddComponent<GetCoinVfx>();
  // With an empty "path" in the configuration, the list still gets one point, the coin display.
  std::vector<engine::Ref<Transform>> path;
  const ConfigValue points = fly["path"];
  for (size_t i = 0; i < points.size(); ++i) {
    path.push_back(CoinWaypoint(scene, points[i], i, root->transform()));
  }
  path.push_back(target->transform());  // the flight ends at the coin display
  // Each coin carries a glint that spins as it flies.
  const ConfigValue glint = fly["glint"];
  const std::string glintSprite = StringAt(glint.json(), "sprite");
  const Vector2 glintSize = glint["size"].Vec2({0.01, 10}, {0.5f, 0.5f});
  const float spin = glint["degreesPerSecond"].Float({-3600, 3600}, 420);
  const Color glintColor = glint["color"].ColorValue({1, 1, 1, 0.9f});
  const Vector3 glintOffset = glint["offset"].Vec3({-10, 10}, {0.16f, 0.16f, 0});
  // 0 is allowed and builds no coins, which leaves the effect's list empty.
  const int coins = fly["coins"].Int(kCoinCount, 5);
  const Vector2 size = fly["size"].Vec2(kWorldSize, {0.8f, 0.8f});
  const int order = fly["sortingOrder"].Int(kOrder, 60);
  for (int i = 0; i < coins; ++i) {
    engine::SpriteRenderer* sr =
        WorldSprite(scene, "FlyCoin" + std::to_string(i), root->transform(),
                    StringAt(fly.json(), "sprite", "Coin"), size, order);
    auto* coin = sr->gameObject()->AddComponent<FlyCoin>();
    coin->path = path;
    if (!glintSprite.empty()) {
      // As a child of the coin, the glint moves with it and is inactive while the coin is. One
      // sorting order higher keeps it drawn over its coin.
      engine::SpriteRenderer* shine = WorldSprite(scene, "CoinGlint", sr->transform(), glintSprite,
                                                  glintSize, sr->sortingOrder + 1);
      shine->color = glintColor;
      shine->transform()->SetLocalPosition(glintOffset);
      shine->gameObject()->AddComponent<RotateObject>()->degreesPerSecond = spin;
    }
    // The coins wait inactive, and coinObjectList is the way the effect gets at them.
    sr->gameObject()->SetActive(false);
    vfx->coinObjectList.push_back(coin);
  }
  return vfx;
}

// A progress bar: its back, the filled bar and the progress label on it.
Image* ProgressBar(Builder& b, Transform* parent, const std::string& prefix,
                   engine::Ref<Text>* label) {
  // The prefix selects three elements: "Ad" uses AdBarBack, AdBar and AdProgress. The filled image
  // is returned and the label goes out through the parameter, which must not be null.
  Image* back = b.ImageObject(prefix + "BarBack", parent);
  Image* bar = b.ImageObject(prefix + "Bar", back->transform());
  // A filled image keeps its rectangle and draws a part of it, so progress changes neither the
  // layout nor the label, which is a child of the back and not of the bar.
  bar->type = Image::Type::FILLED;
  bar->fillMethod = Image::FillMethod::HORIZONTAL;
  *label = b.TextObject(prefix + "Progress", back->transform());
  return bar;
}

// A canvas object with the configured scaler.
engine::Canvas* MakeCanvas(Builder& b, const std::string& name, Transform* parent,
                           int sortingOrder) {
  // Sharing one scaler makes the same position and size in the configuration mean the same place
  // on the main, tutorial, splash and advertising canvases.
  auto* canvas = b.scene().CreateObject(name, parent)->AddComponent<engine::Canvas>();
  canvas->referenceResolution = b.referenceResolution();
  canvas->matchWidthOrHeight = b.matchWidthOrHeight();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Tutorial* BuildTutorial(Builder& b) {
  Scene& scene = b.scene();
  const ConfigValue cfg = b.root()["tutorial"];
  GameObject* root = scene.CreateObject("Tutorial");
  auto* tutorial = root->AddComponent<Tutorial>();
  std::string sprite = StringAt(cfg.json(), "handSprite", "Hand");
  Vector2 size = cfg["handSize"].Vec2(kWorldSize, {1.2f, 1.2f});
  int order = cfg["handSortingOrder"].Int(kOrder, 70);
  const char* hands[] = {"Hand1", "Hand2"};
  const char* keys[] = {"hand1", "hand2"};
  // The three arrays go together by index: the object's name, its configuration key and the
  // reference to fill. The slots point into the tutorial component, so the loop writes straight to
  // its fields.
  engine::Ref<GameObject>* slots[] = {&tutorial->hand1, &tutorial->hand2};
  for (int i = 0; i < 2; ++i) {
    engine::SpriteRenderer* sr = WorldSprite(scene, hands[i], root->transform(), sprite, size, order);
    sr->transform()->SetPosition(cfg[keys[i]].Vec3(kWorldPlace, {0, 0, 0}));
    *slots[i] = sr->gameObject();
  }
  // The guide text is drawn by a canvas of its own, so that it goes with the tutorial object.
  engine::Canvas* canvas = MakeCanvas(b, "TutorialCanvas", root->transform(),
                                      b.root()["tutorialCanvasSortingOrder"].Int(kOrder, 5));
  // With the default orders, this canvas (5) lies under the main one (10), so an opened view with
  // a background covers the guide text.
  tutorial->guideTxt = b.TextObject("TutorialText", canvas->transform());
  return tutorial;
}

GameView* BuildGameView(Builder& b, Transform* canvas) {
  // The one view that starts shown. It has no background, because a full-screen pointer target
  // here would take the taps meant for the bottles.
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

  // This image takes pointer hits, so while it is active it blocks the bottles and the controls
  // built above. The booster row is created after it, lies on top of it and can still be pressed,
  // so keep this order.
  Image* mask = b.ImageObject("BoosterMask", root, true);
  view->boosterMask = mask->gameObject();
  mask->gameObject()->SetActive(false);

  GameObject* booster = b.Ui("Booster", root);
  view->booster = booster;
  Button* undo = b.MakeButton("UndoButton", booster->transform());
  Builder::Bind(undo, view, &GameView::Undo);
  view->remainUndoTxt = b.TextObject("UndoCount", undo->transform());
  // The undo price is an image and the hint price a text. Both are kept as plain objects, so the
  // view can switch either on or off in the same way.
  view->undoRWIcon = b.ImageObject("UndoPrice", undo->transform())->gameObject();
  view->undoDes = b.TextObject("UndoDes", undo->transform())->gameObject();
  Button* hint = b.MakeButton("HintButton", booster->transform());
  Builder::Bind(hint, view, &GameView::ShowHintView);
  view->hintBtn = hint;
  view->hintRWIcon = b.TextObject("HintPrice", hint->transform())->gameObject();
  Builder::Bind(b.MakeButton("HintVideoButton", booster->transform()), view, &GameView::WatchAds);

  // Created last, so that it lies over the rest of this view. Its text is a child and appears and
  // disappears with it, which is why no reference to the text is kept.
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

// --- the shop ------------------------------------------------------------------------------

// The number of items each tab ships with: every palette shipped is sold, with as many walls
// and bottle skins.
constexpr int kShopItems = 10;

// The tab buttons, named for scripts, in tab order (bottles, walls, palettes).
const char* const kShopTabButtons[ShopView::TAB_COUNT] = {"ShopTabBottles", "ShopTabWalls",
                                                          "ShopTabPalettes"};

// One tab button: its background (the pointer target), the face of the selected tab
// (SelectTab, transparent until selected), the label of the tab as it shows unselected
// (UnSelectTab) and as it shows selected (SelectContent).
void BuildShopTab(Builder& b, Transform* row, ShopView* view, int t) {
  // Indexed by the same t as kShopTabButtons and view->shopTab, so the order must be bottles,
  // walls, palettes in all three. Swapping two entries here would make a tab open another tab's
  // tiles.
  void (ShopView::*const handlers[ShopView::TAB_COUNT])() = {
      &ShopView::SelectFlaskTab, &ShopView::SelecWallTab, &ShopView::SelecPalletesTab};
  const std::string name = kShopTabButtons[t];
  // A plain button, because a tab has two labels of its own in place of the usual single "Label"
  // child.
  Button* button = b.MakePlainButton(name, row, name);
  Builder::Bind(button, view, handlers[t]);
  Transform* bt = button->transform();
  ShopTab& tab = view->shopTab[static_cast<size_t>(t)];
  Image* face = b.AddImage(b.Ui("SelectTab", bt, "ShopTabOn"), "ShopTabOn", false);
  face->color = Color(1, 1, 1, 0);
  tab.SelectTab = face;
  // The wording comes from the tab's own element and the look from the shared ShopTabLabelOff and
  // ShopTabLabelOn. To rename a tab, change the text of its button's element; a text in the shared
  // elements would be overwritten.
  const std::string label = StringAt(b.Element(name), "text");
  Text* off = b.AddText(b.Ui("UnSelectTab", bt, "ShopTabLabelOff"), "ShopTabLabelOff");
  off->text = label;
  tab.UnSelectTab = off->gameObject();
  Text* on = b.AddText(b.Ui("SelectContent", bt, "ShopTabLabelOn"), "ShopTabLabelOn");
  on->text = label;
  on->gameObject()->SetActive(false);
  tab.SelectContent = on->gameObject();
  tab.isSelect = false;  // so that the first SelectFlaskTab loads the bottle tiles
}

// The tile template, which is itself tile 0: the frame (the pointer target), the icon, the
// name, the selection mark, and the lock mask and lock shown on a locked tile.
ItemShopUI* BuildShopTile(Builder& b, Transform* products, ShopView* view) {
  GameObject* go = b.Ui("ShopItem0", products, "ShopItem");
  Transform* t = go->transform();
  auto* tile = go->AddComponent<ItemShopUI>();
  tile->itemID = 0;
  tile->shopView = view;
  Image* frame = b.AddImage(b.Ui("ItemFrame", t, "ShopItemFrame"), "ShopItemFrame", true);
  tile->strokeImage = frame;
  tile->itemIcon = b.AddImage(b.Ui("ItemIcon", t, "ShopItemIcon"), "ShopItemIcon", false);
  // The icons of the three tabs have different proportions, and this keeps them from being
  // distorted.
  tile->itemIcon->preserveAspect = true;
  tile->itemTxt = b.AddText(b.Ui("ItemName", t, "ShopItemName"), "ShopItemName");
  tile->selectIcon = b.AddImage(b.Ui("ItemMark", t, "ShopItemMark"), "ShopItemMark", false);
  tile->itemLockMask =
      b.AddImage(b.Ui("ItemLockMask", t, "ShopItemLockMask"), "ShopItemLockMask", false)
          ->gameObject();
  tile->itemLock =
      b.AddImage(b.Ui("ItemLock", t, "ShopItemLock"), "ShopItemLock", false)->gameObject();
  // Among the tile's images the frame alone takes pointer hits. The icon, the mark and the lock
  // images lie over it but let a tap through, so it reaches this button on a locked tile too.
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = frame;
  Builder::Bind(button, tile, &ItemShopUI::SelectItem);
  return tile;
}

// The item lists, the number of items (checked against every list it indexes) and the tile
// look of the configuration's "shop" section.
void ConfigureShopItems(const ConfigValue& cfg, ShopView* view, const BGManager* walls,
                        const BottleSkinManager* skins, const std::vector<ColorConfig>& palettes) {
  const ConfigValue shop = cfg["shop"];
  std::vector<std::string> bottleIcons = Strings(At(shop.json(), "bottleIcons"));
  std::vector<std::string> wallIcons = Strings(At(shop.json(), "wallIcons"));
  std::vector<std::string> paletteNames = Strings(At(shop.json(), "paletteNames"));
  // Bottles and walls are sold by picture and get no name; palettes below get a name.
  for (const std::string& icon : bottleIcons) view->bottleDataList.push_back({"", icon});
  for (const std::string& icon : wallIcons) view->wallPaperDataList.push_back({"", icon});
  // A palette's icon is not listed in the configuration: its name is derived from the palette's
  // colours. The bounds test matters because the file may name more palettes than were loaded.
  for (size_t i = 0; i < paletteNames.size(); ++i) {
    view->palettesDataList.push_back(
        {paletteNames[i], i < palettes.size() ? PaletteIconName(palettes[i].colorList) : ""});
  }

  // An item index is also an index into the walls, the bottle skins and the palettes.
  size_t most = std::min(
      {bottleIcons.size(), wallIcons.size(), paletteNames.size(), walls ? walls->bgList.size() : 0,
       skins ? std::min(skins->tubeSkinList.size(), skins->tubeMaskList.size()) : 0});
  if (!palettes.empty()) most = std::min(most, palettes.size());
  // The shortest list decides. With 10 icons and names of each kind, 10 skins, 10 palettes and 9
  // walls, the limit is 9, so no item index can run past the walls. The cap of 1000 keeps the cast
  // to int in range.
  const int limit = static_cast<int>(std::min<size_t>(most, 1000));
  if (limit < 1) {
    engine::Log::Error(
        "Screens configuration: the shop has no item to sell (its lists, the walls, "
        "the bottle skins or the palettes are empty)");
    view->totalItem = 0;
  } else {
    // Continuing with a limit of 9, a configured total of 12 is out of range and gives the
    // default, the smaller of 10 and 9.
    view->totalItem = shop["totalItem"].Int({1, static_cast<double>(limit)}, std::min(kShopItems, limit));
  }

  // In tab order. The three sizes are checked separately, so one bad entry leaves the other two as
  // configured.
  const Vector2 iconDefaults[ShopView::TAB_COUNT] = {{86, 250}, {140, 252}, {144, 204}};
  for (int t = 0; t < ShopView::TAB_COUNT; ++t) {
    view->itemSize[static_cast<size_t>(t)] =
        shop["itemSize"][static_cast<size_t>(t)].Vec2({1, 1000}, iconDefaults[t]);
  }
  const json& sprites = At(shop.json(), "sprites");
  view->selectSpr = StringAt(sprites, "selectSpr");
  view->unSelectSpr = StringAt(sprites, "unSelectSpr");
  view->strokeLockSpr = StringAt(sprites, "strokeLockSpr");
  view->strokeNormal = StringAt(sprites, "strokeNormal");
  view->strokeSelect = StringAt(sprites, "strokeSelect");
}

// The coin packs sold for money: one button a pack of the coin-pack table, CoinPackButton1 ..
// CoinPackButton7 with the pack index set on it, showing the pack's coins and its price, in rows
// of "columns" centred in their place (which spans the room between the unlock row and Close,
// so that they fit on a 4:3 screen as well).
void BuildCoinPacks(Builder& b, Transform* root, ShopView* view) {
  const ConfigValue grid = b.root()["shop"]["coinPackGrid"];
  const Vector2 cell = grid["cellSize"].Vec2({1, 2000}, {122, 136});
  const Vector2 spacing = grid["spacing"].Vec2({0, 1000}, {10, 16});
  const int columns = grid["columns"].Int({1, 7}, 7);
  // The coin counts and prices come from the deposit module's table and not from the screens'
  // configuration, so a label shows the same pack that its button asks for by index.
  const auto& table = deposit::CoinPackStore::ProductDataDict();
  const int count = static_cast<int>(table.size());
  // Division rounded up: 7 packs in 4 columns give (7 + 3) / 4 = 2 rows, where plain division
  // would give 1 and lose the second.
  const int rows = (count + columns - 1) / columns;
  GameObject* packs = b.Ui("ShopCoinPacks", root);
  engine::Ref<ShopView> shop = view;
  int i = 0;
  for (const auto& [index, pack] : table) {
    const int row = i / columns, column = i % columns;
    // The last row may be shorter and is centred by its own length: with 7 packs in 4 columns, row
    // 1 holds min(4, 7 - 4) = 3.
    const int inRow = std::min(columns, count - row * columns);
    // i is the place in the grid, counted from 0, and index is the pack's key in the table. The
    // two must not be mixed: the key names the button and goes to the shop, the place only
    // positions it.
    ++i;
    Button* button = b.MakePlainButton("CoinPackButton" + std::to_string(index), packs->transform(),
                                       "ShopCoinPack");
    // Offsets from the middle of the place, with y pointing up. With the default cell and spacing
    // the steps are 132 and 152. Seven in one row run from -3 * 132 = -396 to 396 at height 0;
    // with two rows, row 0 stands at 0.5 * 152 = 76 and row 1 at -76.
    const Vector2 at{(column - (inRow - 1) / 2.0f) * (cell.x + spacing.x),
                     ((rows - 1) / 2.0f - row) * (cell.y + spacing.y)};
    // Replaces the rectangle that "ShopCoinPack" gave the button, so the element contributes the
    // background's sprite and colour, while place and size are the grid's.
    button->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, cell);
    // The index is copied into the listener by an explicit capture, because it comes from a
    // structured binding, which C++17 does not let a lambda capture by its plain name. The copy
    // also outlives the loop.
    button->onClick.AddListener([shop, index = index] {
      if (shop) shop->AddBonusCoin(index);
    });
    b.ImageObject("ShopCoinPackIcon", button->transform());
    b.TextObject("ShopCoinPackCoins", button->transform())->text = std::to_string(pack.coinCount);
    b.TextObject("ShopCoinPackPrice", button->transform())->text =
        "$" + netkit::HelperFuncs::AutoDoubleCash(pack.amount);
  }
}

// The walls, skins and palettes are passed in because they limit the number of items. The walls
// and skins must already have their lists filled, since the count is taken once, here.
ShopView* BuildShopView(Builder& b, Transform* canvas, const BGManager* walls,
                        const BottleSkinManager* skins, const std::vector<ColorConfig>& palettes) {
  auto* view = b.MakeView<ShopView>("ShopView", canvas, true, false);
  Transform* root = view->transform();
  b.TextObject("ShopTitle", root);
  view->coinTxt = CoinBoard(b, root, "Shop", &view->coinIconInBoard);

  GameObject* tabs = b.Ui("ShopTabs", root);
  for (int t = 0; t < ShopView::TAB_COUNT; ++t) BuildShopTab(b, tabs->transform(), view, t);

  // The tiles: the grid places the template and its clones, row by row.
  const ConfigValue grid = b.root()["shop"]["grid"];
  GameObject* products = b.Ui("ShopProducts", root);
  auto* layout = products->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = grid["cellSize"].Vec2({1, 2000}, {168, 320});
  layout->spacing = grid["spacing"].Vec2({0, 1000}, {18, 24});
  layout->constraint = engine::GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  layout->constraintCount = grid["columns"].Int({1, 20}, 5);
  layout->childAlignment = engine::TextAnchor::UPPER_CENTER;
  view->productRootTrs = products->transform();
  view->itemShopUIPrefab = BuildShopTile(b, products->transform(), view);
  ConfigureShopItems(b.root(), view, walls, skins, palettes);

  // A plain button, since its face is made of three parts: a label, a coin and the price.
  Button* unlock = b.MakePlainButton("ShopUnlockButton", root, "ShopUnlockButton");
  Builder::Bind(unlock, view, &ShopView::UnlockItem);
  b.TextObject("ShopUnlockLabel", unlock->transform());
  b.ImageObject("ShopUnlockCoin", unlock->transform());
  // The price is written from the shop's constant, so a text for this element in the configuration
  // has no effect and changing the constant updates the label.
  b.TextObject("ShopUnlockPrice", unlock->transform())->text =
      std::to_string(ShopView::UNLOCK_PRICE);
  Builder::Bind(b.MakeButton("ShopVideoButton", root), view, &ShopView::WatchAds);
  BuildCoinPacks(b, root, view);
  Builder::Bind(b.MakeButton("ShopCloseButton", root), view, &ShopView::HideView);
  return view;
}

// The sizes of the sprites that have a size of their own (the shop's tile frames), as images
// take them with SetNativeSize: the configuration's "spriteSizes", in canvas units.
// A size that cannot be used leaves its sprite without one.
void InstallSpriteSizes(const ConfigValue& cfg) {
  constexpr const char* kNoSize = "no size of its own";
  constexpr NumberRange kSpriteSize{1, 4000};
  std::map<std::string, Vector2> sizes;
  const ConfigValue table = cfg["spriteSizes"];
  if (table.json().is_object()) {
    for (const auto& [sprite, value] : table.json().items()) {
      const ConfigValue v = table[sprite];
      // Also catches an entry that is a single number. The check comes first because the branches
      // after it read v[0] and v[1].
      if (v.size() != 2) {
        engine::Log::Warning(engine::Log::Escape(v.name()) + ": not a list of 2 numbers, using " +
                             kNoSize);
      } else if (engine::ConfigNumber::Usable(v[0].json(), v[0].name(), kSpriteSize, kNoSize) &&
                 engine::ConfigNumber::Usable(v[1].json(), v[1].name(), kSpriteSize, kNoSize)) {
        // Reached when both numbers are usable. [120, 0] stores nothing, because 0 is below the
        // minimum of 1; half a size is not kept.
        sizes[sprite] = {v[0].json().get<float>(), v[1].json().get<float>()};
      }
    }
  }
  // The lookup is installed for the Image class as a whole and is called after this function has
  // returned, so it owns a copy of the table; a reference to the local map would dangle. A sprite
  // without an entry gives "no size".
  Image::SetSpriteSizeSource([sizes](const std::string& sprite) -> std::optional<Vector2> {
    auto it = sizes.find(sprite);
    if (it == sizes.end()) return std::nullopt;
    return it->second;
  });
}

AchieView* BuildAchieView(Builder& b, Transform* canvas) {
  // Without a background, and with a board that takes no pointer hits, this popup does not block
  // the view under it while it shows.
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
  // Both references name the same Image, so a sprite or colour set through one replaces what was
  // set through the other.
  row->achieBoard = board;
  row->achieStroke = board;  // the row's outline is its board in this layout
  row->achieIcon = b.ImageObject("AchieRowIcon", t);
  row->achieName = b.TextObject("AchieRowName", t);
  row->achieDes = b.TextObject("AchieRowDes", t);
  row->bonusCoinTxt = b.TextObject("AchieRowBonus", t);
  row->progressBar = ProgressBar(b, t, "AchieRow", &row->progressTxt);
  return row;
}

std::vector<AchievementData> Achievements(const ConfigValue& cfg) {
  std::vector<AchievementData> out;
  const ConfigValue list = cfg["achievements"];
  // One set of sprites serves all achievements; it is copied into each entry, so the list's users
  // need no second lookup.
  const json& sprites = cfg["achievementSprites"].json();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ConfigValue entry = list[i];
    const json& e = entry.json();
    AchievementData d;
    // An entry without an ID takes its position, so the second one gets 1. No entry is skipped,
    // even one whose fields are all bad, which keeps the positions the same as in the file.
    d.achieID = entry["achieID"].Int(kAmount, static_cast<int>(i));
    d.achieIconLock = StringAt(sprites, "achieIconLock");
    d.achieIconUnlock = StringAt(sprites, "achieIconUnlock");
    d.achieBoardLock = StringAt(sprites, "achieBoardLock");
    d.achieBoardUnLock = StringAt(sprites, "achieBoardUnLock");
    d.strokeLock = StringAt(sprites, "strokeLock");
    d.strokeUnLock = StringAt(sprites, "strokeUnLock");
    d.achieName = StringAt(e, "achieName");
    d.achieDes = StringAt(e, "achieDes");
    // A bonus is a gain; a goal is at least 1, so that no entry is reached before it counts.
    d.bonusCoin = entry["bonusCoin"].Int(kAmount, 0);
    d.maxValue = entry["maxValue"].Int({1, kAmount.max}, 1);
    d.currentValue = entry["currentValue"].Int(kAmount, 0);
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
  // The profile does not ask for the coin icon's transform, so the board is built with no slot to
  // fill.
  view->coinTxt = CoinBoard(b, root, "Profile", nullptr);
  Button* sound = b.MakeButton("SoundButton", root);
  Builder::Bind(sound, view, &ProfileView::ToggleSound);
  view->soundIcon = b.ImageObject("SoundIcon", sound->transform());
  Button* haptic = b.MakeButton("HapticButton", root);
  Builder::Bind(haptic, view, &ProfileView::ToggleHaptic);
  view->hapticIcon = b.ImageObject("HapticIcon", haptic->transform());
  Builder::Bind(b.MakeButton("ProfileShopButton", root), view, &ProfileView::ShowShop);
  Builder::Bind(b.MakeButton("ContactButton", root), view, &ProfileView::SendEmail);
  b.TextObject("AchievementsTitle", root);
  GameObject* list = b.Ui("AchievementList", root);
  auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
  layout->spacing = b.root()["achievementList"]["spacing"].Float({0, kCanvasPlace.max}, 12);
  view->achieItemRoot = list->transform();
  // A single row is built, as a child of the list that lays it out. The view gets the row, the
  // list to put rows in and the achievements' data.
  view->achieItemObject = BuildAchievementRow(b, list->transform());
  view->achieDataList = Achievements(b.root());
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
  const ConfigValue fx = b.root()["finishEffects"];
  const char* names[] = {"FinishConfetti", "FinishStars"};
  const char* keys[] = {"confetti", "stars"};
  engine::Ref<engine::ParticleSystem>* slots[] = {&view->confetVfx, &view->starVfx};
  for (int i = 0; i < 2; ++i) {
    // The effects are created at the top of the scene and not under the view, so the view's canvas
    // group neither hides nor fades them. They start inactive, and the view reaches them through
    // confetVfx and starVfx.
    GameObject* go = b.scene().CreateObject(names[i]);
    go->transform()->SetPosition(fx[keys[i]].Vec3(kWorldPlace, {0, 0, 0}));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->startColor = b.NamedColor("accent", Color::White());
    *slots[i] = ps;
    go->SetActive(false);
  }
  return view;
}

// One function serves the three popups. The name selects the view's element and the entry of
// "popups" with its wording, while the board, title, text and button share the same Popup
// elements, so a change to those alters all three.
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
  // The button's object name is its own for each popup, by default the view's name with "OkButton"
  // added, as in "HintViewOkButton". Buttons can be pressed by name, and with one shared name the
  // three could not be told apart.
  Builder::Bind(b.MakeButton(StringAt(popup, "okButton", name + "OkButton"), t, "PopupButton"),
                view, &WarningView::HideView);
  return view;
}

// The splash has a canvas of its own whose default order, 100, puts it over the main one. Its
// cover takes pointer hits, so taps do not reach the screens behind it, and the canvas group on
// the cover takes in both texts below it.
void BuildSplash(Builder& b) {
  engine::Canvas* canvas =
      MakeCanvas(b, "SplashCanvas", nullptr, b.root()["splashCanvasSortingOrder"].Int(kOrder, 100));
  Image* cover = b.ImageObject("Splash", canvas->transform(), true);
  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
  auto* splash = cover->gameObject()->AddComponent<SplashScreen>();
  splash->canvasGroup = group;
  b.TextObject("SplashTitle", cover->transform());
  b.TextObject("SplashSubtitle", cover->transform());
}

// The configuration, or plain defaults when it cannot be read.
json ReadConfig() {
  // Parsing does not throw here, but loading and copying text may. Catching that keeps a failed
  // read from stopping the scene: the screens are then built from their defaults.
  try {
    return LoadConfig();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Screens configuration: ") + e.what());
    return json::object();
  }
}

}  // namespace

ScreensRefs BuildScreens(Scene& scene, const std::vector<ColorConfig>& palettes) {
  json cfg = ReadConfig();
  Builder b(scene, cfg);
  ScreensRefs refs;
  // Done before the first image is made, so that the sizes are in place whenever a view asks an
  // image for its native size.
  InstallSpriteSizes(b.root());

  refs.eventSystem = scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  refs.bgManager = BuildWall(scene, b.root());
  refs.bottleSkinManager = BuildSkins(scene, cfg);
  refs.audioManager = BuildAudio(scene, cfg);
  refs.coinTarget = scene.CreateObject("CoinTarget")->AddComponent<CoinFXTarget>();
  refs.getCoinVfx = BuildCoinFly(scene, b.root(), refs.coinTarget);
  refs.tutorial = BuildTutorial(b);

  engine::Canvas* canvas =
      MakeCanvas(b, "Canvas", nullptr, b.root()["canvas"]["sortingOrder"].Int(kOrder, 10));
  Transform* root = canvas->transform();

  // Drawing order: later views lie on top of earlier ones.
  GameView* gameView = BuildGameView(b, root);
  // Uses the lists of the wall and skin managers made above; building the shop before them would
  // leave it without items to sell.
  ShopView* shopView = BuildShopView(b, root, refs.bgManager, refs.bottleSkinManager, palettes);
  // The popup does not exist yet. It is built after the finish view so as to lie over it, and is
  // then handed to the profile in a separate step; building it earlier to pass it here would
  // change the drawing order.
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

// Without a UI manager the result is an empty object, so a reader of the dump finds no view keys
// instead of keys that say false.
nlohmann::ordered_json ScreensViewState(const UIManager* ui) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (!ui) return out;
  // Both conditions must hold: a view that is partly visible but not interactable counts as not
  // shown. A missing view or a view without a canvas group also counts as not shown.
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

AdPlaceholderView* BuildAdPlaceholderView(Scene& scene, const json& elements) {
  // Reads the configuration afresh into a copy of its own, so the elements laid over it below do
  // not affect the other screens.
  json cfg = ReadConfig();
  json& all = cfg["elements"];
  // The lookup above creates a null entry when "elements" is missing. Turning that, or a value of
  // a wrong type, into an object makes the insertions below valid.
  if (!all.is_object()) all = json::object();
  if (elements.is_object()) {
    // An element of the same name is replaced whole and not merged: if the given one has just a
    // "size", a "sprite" set for it in the screens' file is lost. This must be finished before the
    // Builder is made from cfg.
    for (const auto& [key, value] : elements.items()) all[key] = value;
  }
  Builder b(scene, cfg, "config/ads.json");
  engine::Canvas* canvas = MakeCanvas(b, "AdCanvas", nullptr, AD_CANVAS_SORTING_ORDER);
  auto* view = canvas->gameObject()->AddComponent<AdPlaceholderView>();

  // The banner strip first: the full-screen panel covers it.
  Image* strip = b.ImageObject("AdBanner", canvas->transform(), true);
  b.TextObject("AdBannerTag", strip->transform());
  view->bannerTxt = b.TextObject("AdBannerText", strip->transform());
  view->banner = strip->gameObject();
  // The banner and the panel are inactive separately, so either can be shown without the other.
  // The canvas with the view component on it stays active.
  strip->gameObject()->SetActive(false);

  // The panel takes pointer hits, so while it is up, taps reach its own close button but not the
  // banner or the game behind it.
  Image* panel = b.ImageObject("AdPanel", canvas->transform(), true);
  Transform* root = panel->transform();
  view->titleTxt = b.TextObject("AdTitle", root);
  Image* board = b.ImageObject("AdBoard", root);
  b.TextObject("AdBoardText", board->transform());
  view->noteTxt = b.TextObject("AdNote", root);
  view->progressBar = ProgressBar(b, root, "Ad", &view->countdownTxt);
  Builder::Bind(b.MakeButton("AdCloseButton", root), view, &AdPlaceholderView::Close);
  view->panel = panel->gameObject();
  panel->gameObject()->SetActive(false);
  return view;
}
