/*
 * Builds UI objects at two levels. The ui:: functions add components to an object from values
 * passed in, and UiBuilder feeds them with values read from configuration elements. For an
 * element, LookOf turns its numbers and colours into a cached Look, while its texts and flags are
 * read straight from the JSON by helpers that fall back quietly. The constructor has to fill the
 * named colours and the scaler first, because LookOf and MakeCanvas draw on them later.
 */
#include "platform/ui/ui_builder.h"

#include <optional>
#include <utility>

#include "platform/core/config_number.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// The ranges that work, in canvas units.
constexpr NumberRange kAnchor{0, 1};  // anchors and pivots: fractions of the parent's rect
// Bounds positions and also raw sizes, which may be negative on an axis where the anchors stretch.
constexpr NumberRange kCanvasPlace{-10000, 10000};
constexpr NumberRange kCanvasSize{1, 10000};
constexpr NumberRange kFontSize{1, 1000};
constexpr NumberRange kOutlineWidth{0, 64};
constexpr NumberRange kResolution{16, 16384};

// The position in the table is the enum value, so the names must keep the order of TextAnchor:
// "LOWER_LEFT" is found at 6, which is TextAnchor::LOWER_LEFT. The match is exact, and an unknown
// name centres the text without a log line.
TextAnchor AnchorNamed(const std::string& name) {
  static const char* const names[] = {"UPPER_LEFT",  "UPPER_CENTER",  "UPPER_RIGHT",
                                      "MIDDLE_LEFT", "MIDDLE_CENTER", "MIDDLE_RIGHT",
                                      "LOWER_LEFT",  "LOWER_CENTER",  "LOWER_RIGHT"};
  for (int i = 0; i < 9; ++i) {
    if (name == names[i]) return static_cast<TextAnchor>(i);
  }
  return TextAnchor::MIDDLE_CENTER;
}

}  // namespace

namespace ui {

RectTransform* Rect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 size) {
  auto* rt = go->AddComponent<RectTransform>();
  rt->Set(anchorMin, anchorMax, pivot, position, size);
  return rt;
}

RectTransform* Stretch(GameObject* go) {
  // With the anchors on the parent's opposite corners, the size is what is added to their span, so
  // zero means exactly the parent's size.
  return Rect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

GameObject* Object(Scene& scene, const std::string& name, Transform* parent, Vector2 anchorMin,
                   Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
  GameObject* go = scene.CreateObject(name, parent);
  Rect(go, anchorMin, anchorMax, pivot, position, size);
  return go;
}

GameObject* StretchedObject(Scene& scene, const std::string& name, Transform* parent) {
  GameObject* go = scene.CreateObject(name, parent);
  Stretch(go);
  return go;
}

Image* Fill(GameObject* go, Color color, bool raycastTarget) {
  auto* image = go->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

Text* Label(GameObject* go, const std::string& text, int size, Color color, TextAnchor alignment) {
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  // In a button the label covers the whole background, and the background is meant to be the
  // pointer target.
  label->raycastTarget = false;
  return label;
}

Button* MakeButton(Scene& scene, GameObject* go, const std::string& text, const ButtonLook& look) {
  Image* background = Fill(go, look.color, true);
  background->sprite = look.sprite;
  auto* button = go->AddComponent<Button>();
  // The target is set after AddComponent, so an OnEnable run in there has not seen it;
  // Selectable::Start tints it later.
  button->targetGraphic = background;
  Text* label = Label(StretchedObject(scene, "Label", go->transform()), text, look.fontSize,
                      look.textColor, TextAnchor::MIDDLE_CENTER);
  label->bold = true;
  label->outlineColor = look.outlineColor;
  label->outlineWidth = look.outlineWidth;
  return button;
}

Canvas* MakeCanvas(Scene& scene, const std::string& name, Transform* parent, int sortingOrder,
                   const CanvasScaler& scaler) {
  auto* canvas = scene.CreateObject(name, parent)->AddComponent<Canvas>();
  canvas->referenceResolution = scaler.referenceResolution;
  canvas->matchWidthOrHeight = scaler.matchWidthOrHeight;
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

void Hide(CanvasGroup* group) {
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
}

// Builds the whole map first and then installs it as the source. A table that is not an object
// installs an empty map, so no sprite has a size of its own.
void InstallSpriteSizes(const ConfigValue& table) {
  constexpr const char* kNoSize = "no size of its own";
  constexpr NumberRange kSpriteSize{1, 4000};
  std::map<std::string, Vector2> sizes;
  if (table.json().is_object()) {
    for (const auto& [sprite, value] : table.json().items()) {
      const ConfigValue v = table[sprite];
      // An entry counts only as a whole: [120, 5000] is dropped because 5000 is above 4000, and
      // the 120 is not kept. When the width fails, the height is not checked, so one entry does
      // not log twice.
      if (v.size() != 2) {
        Log::Warning(Log::Escape(v.name()) + ": not a list of 2 numbers, using " + kNoSize);
      } else if (ConfigNumber::Usable(v[0].json(), v[0].name(), kSpriteSize, kNoSize) &&
                 ConfigNumber::Usable(v[1].json(), v[1].name(), kSpriteSize, kNoSize)) {
        sizes[sprite] = {v[0].json().get<float>(), v[1].json().get<float>()};
      }
    }
  }
  // The lambda holds its own copy of the map, because the local one ends with this call.
  Image::SetSpriteSizeSource([sizes](const std::string& sprite) -> std::optional<Vector2> {
    auto it = sizes.find(sprite);
    if (it == sizes.end()) return std::nullopt;
    return it->second;
  });
}

// Returns a reference into `j` or to one shared null value, so `j` must outlive the result and
// must not be a temporary. As null is not an object, lookups can be chained: a missing outer key
// simply makes the inner one missing too.
const nlohmann::json& At(const nlohmann::json& j, const std::string& key) {
  static const nlohmann::json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}

std::string TextAt(const nlohmann::json& j, const std::string& key, std::string fallback) {
  const nlohmann::json& v = At(j, key);
  // The type is tested first because get throws on a mismatch. Nothing is converted: a number 5
  // gives the fallback, not "5".
  return v.is_string() ? v.get<std::string>() : fallback;
}

bool BoolAt(const nlohmann::json& j, const std::string& key, bool fallback) {
  const nlohmann::json& v = At(j, key);
  return v.is_boolean() ? v.get<bool>() : fallback;
}

std::vector<std::string> Texts(const nlohmann::json& list) {
  std::vector<std::string> out;
  if (!list.is_array()) return out;
  for (const nlohmann::json& e : list) {
    if (e.is_string()) out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace ui

// The body must read config_, since the parameter `config` has already been moved from.
UiBuilder::UiBuilder(Scene& scene, Config config) : scene_(scene), config_(std::move(config)) {
  const ConfigValue& canvas = config_.canvas;
  scaler_.referenceResolution = canvas["referenceResolution"].Vec2(kResolution, {1080, 1920});
  scaler_.matchWidthOrHeight = canvas["matchWidthOrHeight"].Float({0, 1}, 0.5f);
  // The named colours are read (and checked) once, however many elements use them.
  const ConfigValue& colors = config_.colors;
  if (colors.json().is_object()) {
    for (const auto& [name, value] : colors.json().items()) {
      colors_[name] = colors[name].ColorValue(Color::White());
    }
  }
}

const nlohmann::json& UiBuilder::ElementJson(const std::string& key) const {
  return ui::At(config_.elements.json(), key);
}

// The reference stays valid while the builder lives: entries are never erased, and a std::map does
// not move its entries when others are added. Callers may therefore hold a Look while asking for
// another.
const UiBuilder::Look& UiBuilder::LookOf(const std::string& key) {
  auto it = looks_.find(key);
  if (it != looks_.end()) return it->second;
  const ConfigValue e = config_.elements[key];
  Look look;
  look.stretch = ui::BoolAt(e.json(), "stretch", false);
  // A stretched element leaves its rectangle fields unread, so users of a Look must test `stretch`
  // before taking them, as Object does.
  if (!look.stretch) {
    // "anchor" is only the default for the two corners. With "anchor" [0.5, 1] and "anchorMax" [1,
    // 1], the anchors run from (0.5, 1) to (1, 1): x stretches and y does not.
    const Vector2 anchor = e["anchor"].Vec2(kAnchor, {0.5f, 0.5f});
    look.anchorMin = e["anchorMin"].Vec2(kAnchor, anchor);
    look.anchorMax = e["anchorMax"].Vec2(kAnchor, anchor);
    look.pivot = e["pivot"].Vec2(kAnchor, {0.5f, 0.5f});
    look.pos = e["pos"].Vec2(kCanvasPlace, {0, 0});
    // On an axis where the anchors meet, the size is the element's own and must be positive
    // (an element of no size is neither seen nor pressed); where they stretch, it is added to
    // their span and may be 0 or negative.
    look.size = e["size"].Vec2(kCanvasPlace, {100, 100});
    // Each axis is judged alone. With anchors (0, 1) to (1, 1) and size [-40, 0], x keeps -40 and
    // ends up 40 units narrower than the parent, while y has a size of its own, so 0 is below the
    // minimum of 1 and becomes 100.
    if (look.anchorMin.x == look.anchorMax.x) {
      look.size.x = static_cast<float>(
          ConfigNumber::Check(e["size"][0].name(), look.size.x, kCanvasSize, 100));
    }
    if (look.anchorMin.y == look.anchorMax.y) {
      look.size.y = static_cast<float>(
          ConfigNumber::Check(e["size"][1].name(), look.size.y, kCanvasSize, 100));
    }
  }
  look.color = ColorOf(e["color"], Color::White());
  look.fontSize = e["fontSize"].Int(kFontSize, 48);
  look.outlineColor = ColorOf(e["outlineColor"], Color{0, 0, 0, 1});
  look.outlineWidth = e["outlineWidth"].Float(kOutlineWidth, 0);
  return looks_.emplace(key, look).first->second;
}

// A string is always taken as a colour name, and an unknown name gives the fallback without a log
// line. Anything else is read as components.
Color UiBuilder::ColorOf(const ConfigValue& v, Color fallback) const {
  if (v.json().is_string()) return NamedColor(v.json().get<std::string>(), fallback);
  return v.ColorValue(fallback);
}

Color UiBuilder::NamedColor(const std::string& name, Color fallback) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

// The name labels the new object and the key picks its element, so several objects with different
// names can share one layout.
GameObject* UiBuilder::Object(const std::string& name, Transform* parent, const std::string& key) {
  GameObject* go = scene_.CreateObject(name, parent);
  const Look& look = LookOf(key);
  if (look.stretch) {
    ui::Stretch(go);
  } else {
    ui::Rect(go, look.anchorMin, look.anchorMax, look.pivot, look.pos, look.size);
  }
  return go;
}

GameObject* UiBuilder::Object(const std::string& name, Transform* parent) {
  return Object(name, parent, name);
}

// Only the image is added here; the object must already have its rectangle. The element's colour
// becomes the image's colour.
Image* UiBuilder::AddImage(GameObject* go, const std::string& key, bool raycastTarget) {
  Image* image = ui::Fill(go, LookOf(key).color, raycastTarget);
  image->sprite = ui::TextAt(ElementJson(key), "sprite");
  return image;
}

Text* UiBuilder::AddText(GameObject* go, const std::string& key) {
  const nlohmann::json& e = ElementJson(key);
  const Look& look = LookOf(key);
  // For a text element "color" is the colour of the glyphs, whereas MakeButton uses it for the
  // background.
  Text* text = ui::Label(go, ui::TextAt(e, "text"), look.fontSize, look.color,
                         AnchorNamed(ui::TextAt(e, "align", "MIDDLE_CENTER")));
  text->bold = ui::BoolAt(e, "bold", false);
  text->outlineColor = look.outlineColor;
  text->outlineWidth = look.outlineWidth;
  return text;
}

Image* UiBuilder::ImageObject(const std::string& name, Transform* parent, bool raycastTarget) {
  return AddImage(Object(name, parent), name, raycastTarget);
}

Text* UiBuilder::TextObject(const std::string& name, Transform* parent, const std::string& key) {
  return AddText(Object(name, parent, key), key);
}

Text* UiBuilder::TextObject(const std::string& name, Transform* parent) {
  return TextObject(name, parent, name);
}

// One element gives both the rectangle and the background. The image is made first because the
// button needs it as its target graphic.
Button* UiBuilder::MakePlainButton(const std::string& name, Transform* parent,
                                   const std::string& key) {
  GameObject* go = Object(name, parent, key);
  Image* background = AddImage(go, key, true);
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = background;
  return button;
}

// The element's colour and sprite go to the background, its font size and outline to the label.
// The label's own colour is the one named by buttonLabelColor, or white if no such name exists.
// The element's "bold" and "align" have no effect here, as ui::MakeButton fixes both.
Button* UiBuilder::MakeButton(const std::string& name, Transform* parent, const std::string& key) {
  GameObject* go = Object(name, parent, key);
  const Look& look = LookOf(key);
  const ButtonLook button{ui::TextAt(ElementJson(key), "sprite"),
                          look.color,
                          look.fontSize,
                          NamedColor(config_.buttonLabelColor, Color::White()),
                          look.outlineColor,
                          look.outlineWidth};
  return ui::MakeButton(scene_, go, ui::TextAt(ElementJson(key), "text"), button);
}

Button* UiBuilder::MakeButton(const std::string& name, Transform* parent) {
  return MakeButton(name, parent, name);
}

Canvas* UiBuilder::MakeCanvas(const std::string& name, Transform* parent, int sortingOrder) {
  // Every canvas made by this builder shares the scaler read in the constructor.
  return ui::MakeCanvas(scene_, name, parent, sortingOrder, scaler_);
}

}  // namespace engine
