#pragma once
#include <string>

#include "deposit/nif_type.h"
#include "platform/core/math.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace deposit {

// The look of a validating field's object, in canvas units. From the top: the title, the
// input box and the notice line under it; the marks sit at the right end of the box.
struct NoticeInputFieldLook {
  float width = 900;
  float titleHeight = 60;
  float boxHeight = 124;
  float noticeHeight = 56;
  float textInset = 34;  // from the box's left edge to the text
  float markSize = 64;   // the wrong and ok marks, square
  int titleFontSize = 38;
  int textFontSize = 42;
  int noticeFontSize = 32;
  std::string boxSprite = "InputBox";
  std::string wrongSprite = "InputWrongMark";
  std::string okSprite = "InputOkMark";
  engine::Color titleColor{1, 1, 1, 0.92f};
  engine::Color textColor{0.12f, 0.12f, 0.16f, 1};
  engine::Color placeholderColor{0.12f, 0.12f, 0.16f, 0.42f};
  engine::Color noticeColor{1.0f, 0.52f, 0.46f, 1};

  // The whole object's height: title, box and notice line.
  float Height() const { return titleHeight + boxHeight + noticeHeight; }
};

// The characters a field of the mode takes (0: no limit): 19 digits and their blanks for a
// card number, a month and a four-digit year for an expiry date, 4 digits for a CVC, and
// what two lines of the box hold for names and e-mail addresses. Other modes have none
// (ZipCodeUS sets its own).
int CharacterLimitOf(NIFType mode);

// Builds the object `name` under `parent` for a NoticeInputField of `mode` (which is then
// created on the returned object): a rectangle of look.width x look.Height(), anchored at the
// top centre of the parent with its pivot at its top (move it with its RectTransform), that
// carries the InputField; children:
//   "Title"        the title label along the top
//   "Box"          the input box (pressing it focuses the input); the input's target graphic
//   "TextArea"     the part of the box the typed text shows in (it clips): its "Text", the
//                  typed text, left-aligned
//   "Placeholder"  `placeholder`, in the box while the text is empty
//   "Notice"       inactive; "W" (wrong mark) and "R" (ok mark) at the right end of the box,
//                  "Text" (the message) on the line under the box
// The input's character limit is CharacterLimitOf(mode).
engine::GameObject* BuildNoticeInputFieldObject(engine::Scene& scene, engine::Transform* parent,
                                                const std::string& name,
                                                const std::string& placeholder, NIFType mode,
                                                const NoticeInputFieldLook& look = {});

}  // namespace deposit
