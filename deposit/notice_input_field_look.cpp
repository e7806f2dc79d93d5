#include "deposit/notice_input_field_look.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace deposit {

using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

// A child laid out along the top of its parent: `top` below the parent's top edge, `height`
// tall, inset by `left` and `right` from the parent's sides.
GameObject* Strip(engine::Scene& scene, GameObject* parent, const char* name, float top,
                  float height, float left, float right) {
  return ui::Object(scene, name, parent->transform(), {0, 1}, {1, 1}, {0, 1}, {left, -top},
                    {-(left + right), height});
}

// A left-aligned label, empty until the field or its owner writes it.
engine::Text* Label(GameObject* go, int size, engine::Color color, bool bold) {
  engine::Text* label = ui::Label(go, "", size, color, engine::TextAnchor::MIDDLE_LEFT);
  label->bold = bold;
  return label;
}

// A mark at the right end of the box, centred on it vertically.
void Mark(engine::Scene& scene, GameObject* notice, const char* name, const std::string& sprite,
          const NoticeInputFieldLook& look) {
  const float inset = (look.boxHeight - look.markSize) / 2;
  GameObject* go = ui::Object(scene, name, notice->transform(), {1, 1}, {1, 1}, {1, 0.5f},
                              {-inset, -(look.titleHeight + look.boxHeight / 2)},
                              {look.markSize, look.markSize});
  engine::Image* image = ui::Fill(go, engine::Color::White(), false);
  image->sprite = sprite;
  image->preserveAspect = true;
}

}  // namespace

int CharacterLimitOf(NIFType mode) {
  switch (mode) {
    case NIFType::CardNumber:
      // Room for 19 digits and the blank after each full group of four: 19 + 4 = 23.
      return 23;
    case NIFType::CreditDate:
      // Holds a four-digit year, as in "04/2027".
      return 7;
    case NIFType::CVC:
      return 4;
    case NIFType::EnName:
      return 30;
    case NIFType::Email:
      return 60;
    default:
      return 0;
  }
}

GameObject* BuildNoticeInputFieldObject(engine::Scene& scene, engine::Transform* parent,
                                        const std::string& name, const std::string& placeholder,
                                        NIFType mode, const NoticeInputFieldLook& look) {
  GameObject* root = ui::Object(scene, name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                {look.width, look.Height()});
  auto* field = root->AddComponent<engine::InputField>();
  field->characterLimit = CharacterLimitOf(mode);

  Label(Strip(scene, root, "Title", 0, look.titleHeight, 6, 0), look.titleFontSize, look.titleColor,
        true);

  GameObject* box = Strip(scene, root, "Box", look.titleHeight, look.boxHeight, 0, 0);
  engine::Image* face = ui::Fill(box, engine::Color::White(), true);
  face->sprite = look.boxSprite;
  field->targetGraphic = face;

  // The text leaves room for a mark at the right end of the box.
  const float right = look.markSize + (look.boxHeight - look.markSize);
  // A text longer than the box holds is cut at the box's edge rather than spill out of it.
  GameObject* area =
      Strip(scene, root, "TextArea", look.titleHeight, look.boxHeight, look.textInset, right);
  area->AddComponent<engine::RectMask2D>();
  field->textComponent = Label(ui::StretchedObject(scene, "Text", area->transform()),
                               look.textFontSize, look.textColor, false);
  engine::Text* hint = Label(
      Strip(scene, root, "Placeholder", look.titleHeight, look.boxHeight, look.textInset, right),
      look.textFontSize, look.placeholderColor, false);
  hint->text = placeholder;
  field->placeholder = hint;

  GameObject* notice = ui::StretchedObject(scene, "Notice", root->transform());
  Mark(scene, notice, "W", look.wrongSprite, look);
  Mark(scene, notice, "R", look.okSprite, look);
  Label(Strip(scene, notice, "Text", look.titleHeight + look.boxHeight, look.noticeHeight, 6, 0),
        look.noticeFontSize, look.noticeColor, false);
  notice->SetActive(false);
  return root;
}

}  // namespace deposit
