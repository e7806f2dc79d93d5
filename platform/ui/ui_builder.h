#pragma once
// The one kit that builds UI objects in code. The ui:: functions make one object's parts from
// values the caller has; UiBuilder lays out elements named in a configuration file, read
// through checked configuration values. The kit knows no application: file names, sections
// and keys come from the caller.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_anchor.h"

namespace engine {

class Canvas;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;

// How a canvas scales: the screen size its layout is made for, and how far it follows the
// height (1) rather than the width (0).
struct CanvasScaler {
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.5f;
};

// A button's look: its background sprite and colour, and its bold label's size and colours.
struct ButtonLook {
  std::string sprite;
  Color color;
  int fontSize = 48;
  Color textColor;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // canvas units; 0: no outline
};

namespace ui {

// The object's rectangle.
RectTransform* Rect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 size);
// The rectangle of the whole parent.
RectTransform* Stretch(GameObject* go);
// A new object `name` under `parent` with its rectangle.
GameObject* Object(Scene& scene, const std::string& name, Transform* parent, Vector2 anchorMin,
                   Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size);
// A new object `name` over the whole of `parent`.
GameObject* StretchedObject(Scene& scene, const std::string& name, Transform* parent);
// A plain image of one colour; `raycastTarget` makes it keep taps from what lies below.
Image* Fill(GameObject* go, Color color, bool raycastTarget);
// A label that takes no pointer hits.
Text* Label(GameObject* go, const std::string& text, int size, Color color, TextAnchor alignment);
// A button on `go`: its background (the pointer target) and a "Label" child with `text`.
Button* MakeButton(Scene& scene, GameObject* go, const std::string& text, const ButtonLook& look);
// A root canvas object (or one under `parent`) with its scaler and sorting order.
Canvas* MakeCanvas(Scene& scene, const std::string& name, Transform* parent, int sortingOrder,
                   const CanvasScaler& scaler);
// Invisible, and neither takes input nor keeps taps from what lies below.
void Hide(CanvasGroup* group);

// Calls `handler` on `target` at each press, while the target lives.
template <class T>
void Bind(Button* button, T* target, void (T::*handler)()) {
  Ref<T> ref = target;
  button->onClick.AddListener([ref, handler] {
    if (ref) (ref.get()->*handler)();
  });
}

// The sizes of the sprites that have a size of their own, as Image::SetNativeSize takes them:
// `table` maps a sprite to [width, height] in canvas units. A size that cannot be used (logged)
// leaves its sprite without one.
void InstallSpriteSizes(const ConfigValue& table);

// Reading of plain configuration values that never throws: a missing or mistyped value gives
// the fallback without a line.
const nlohmann::json& At(const nlohmann::json& j, const std::string& key);
std::string TextAt(const nlohmann::json& j, const std::string& key, std::string fallback = "");
bool BoolAt(const nlohmann::json& j, const std::string& key, bool fallback);
// The texts of a list; other entries are skipped.
std::vector<std::string> Texts(const nlohmann::json& list);

}  // namespace ui

// Builds UI objects from elements of a configuration, keyed by element name. An element:
//   "stretch": true (the parent's whole rectangle), or "anchor" / "anchorMin" / "anchorMax",
//   "pivot", "pos" and "size" (canvas units);
//   "sprite", "color" (components, or the name of a named colour), "text", "fontSize", "bold",
//   "align" (UPPER_LEFT .. LOWER_RIGHT), "outlineColor" and "outlineWidth".
// Every number is checked against the range that works; one out of range is logged (once per
// element) and its default used.
class UiBuilder {
 public:
  struct Config {
    ConfigValue elements;          // element name to its values
    ConfigValue colors;            // colour name to its components
    ConfigValue canvas;            // {"referenceResolution", "matchWidthOrHeight"}
    std::string buttonLabelColor;  // the named colour of the labels of MakeButton
  };
  UiBuilder(Scene& scene, Config config);

  // The numbers of an element, read (and checked) once however many objects use it.
  struct Look {
    bool stretch = false;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Color color;
    int fontSize = 48;
    Color outlineColor;
    float outlineWidth = 0;
  };
  const Look& LookOf(const std::string& key);
  // The element's values as they are in the file.
  const nlohmann::json& ElementJson(const std::string& key) const;

  // A colour given as components, or by its name.
  Color ColorOf(const ConfigValue& v, Color fallback) const;
  Color NamedColor(const std::string& name, Color fallback) const;

  // A UI object under `parent` with its rectangle from element `key` (by default its name).
  GameObject* Object(const std::string& name, Transform* parent, const std::string& key);
  GameObject* Object(const std::string& name, Transform* parent);
  Image* AddImage(GameObject* go, const std::string& key, bool raycastTarget);
  // Labels never take pointer hits.
  Text* AddText(GameObject* go, const std::string& key);
  Image* ImageObject(const std::string& name, Transform* parent, bool raycastTarget = false);
  Text* TextObject(const std::string& name, Transform* parent, const std::string& key);
  Text* TextObject(const std::string& name, Transform* parent);

  // A button without a label: its background image (the pointer target) and the Button.
  Button* MakePlainButton(const std::string& name, Transform* parent, const std::string& key);
  // A button with a bold "Label" child that shows the element's text in the label colour.
  Button* MakeButton(const std::string& name, Transform* parent, const std::string& key);
  Button* MakeButton(const std::string& name, Transform* parent);

  // A full-screen view under the canvas: its rectangle, an optional background, its canvas
  // group (hidden unless `shown`) and its component, which takes the group.
  template <class View>
  View* MakeView(const std::string& name, Transform* canvas, bool background, bool shown) {
    GameObject* go = Object(name, canvas);
    if (background) AddImage(go, name, true);
    auto* group = go->AddComponent<CanvasGroup>();
    if (!shown) ui::Hide(group);
    View* view = go->AddComponent<View>();
    view->canvasGroup = group;
    return view;
  }

  // A canvas with the configured scaler.
  Canvas* MakeCanvas(const std::string& name, Transform* parent, int sortingOrder);

  Scene& scene() { return scene_; }
  const CanvasScaler& scaler() const { return scaler_; }

 private:
  Scene& scene_;
  Config config_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Look> looks_;
  CanvasScaler scaler_;
};

}  // namespace engine
