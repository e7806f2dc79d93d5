#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
}  // namespace engine

namespace deposit {

// The pieces the deposit screens are built of, in the game's look.
class UiParts {
 public:
  static engine::RectTransform* Rect(engine::GameObject* go, engine::Vector2 anchorMin,
                                     engine::Vector2 anchorMax, engine::Vector2 pivot,
                                     engine::Vector2 position, engine::Vector2 size);
  // The rectangle of the whole parent.
  static void Stretch(engine::GameObject* go);
  // A plain image of one colour; `raycastTarget` makes it keep taps from what lies below.
  static engine::Image* Fill(engine::GameObject* go, engine::Color color, bool raycastTarget);
  // A label that takes no pointer hits.
  static engine::Text* Label(engine::GameObject* go, const std::string& text, int size,
                             engine::Color color, engine::TextAnchor alignment);

  // A button's look: its rounded background and its bold label.
  struct ButtonLook {
    std::string sprite;
    engine::Color color;
    int fontSize;
    engine::Color textColor;
  };
  // A button on `go`: the background (the pointer target) and a "Label" child with `text`.
  static engine::Button* MakeButton(engine::Scene& scene, engine::GameObject* go,
                                    const std::string& text, const ButtonLook& look);
};

}  // namespace deposit
