/*
 * Builds interface pieces by adding components to objects the caller has already created, and
 * returns the main component for further setup. MakeButton combines the others: Fill makes the
 * background, Stretch and Label make the caption on a child object. It gives the button itself no
 * rectangle, so the caller places it, for instance with Rect.
 */
#include "deposit/ui_parts.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace deposit {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

engine::RectTransform* UiParts::Rect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax,
                                     Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->Set(anchorMin, anchorMax, pivot, position, size);
  return rt;
}

// With the anchors on the parent's opposite corners, a zero size adds nothing to the parent's
// extent, so the piece follows when the parent is resized.
void UiParts::Stretch(GameObject* go) { Rect(go, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}); }

engine::Image* UiParts::Fill(GameObject* go, Color color, bool raycastTarget) {
  auto* image = go->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = raycastTarget;
  return image;
}

engine::Text* UiParts::Label(GameObject* go, const std::string& text, int size, Color color,
                             engine::TextAnchor alignment) {
  auto* label = go->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

engine::Button* UiParts::MakeButton(engine::Scene& scene, GameObject* go, const std::string& text,
                                    const ButtonLook& look) {
  // Hits are on here and off for the label, so a tap on the caption still lands on the background.
  engine::Image* background = Fill(go, look.color, true);
  background->sprite = look.sprite;
  auto* button = go->AddComponent<engine::Button>();
  button->targetGraphic = background;
  GameObject* label = scene.CreateObject("Label", go->transform());
  Stretch(label);
  Label(label, text, look.fontSize, look.textColor, engine::TextAnchor::MIDDLE_CENTER)->bold = true;
  return button;
}

}  // namespace deposit
