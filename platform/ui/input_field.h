#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace engine {

// A one-line text entry. The backends type into the focused field through InsertText,
// Backspace, Delete and the caret moves; code reads and writes text() directly.
//
// Units: caretPosition, characterLimit and the index given to the typing filter count
// Unicode characters (code points) of the UTF-8 text.
//
// Typing: each typed character is judged on its own, in order. With onValidateInput set, it
// decides: it receives the text so far, the index where the character goes and the character,
// and returns the character to insert (possibly another one) or 0 to drop it. Without it, the
// content type's own rule judges (below). A character that passes is inserted at the caret
// when the text is shorter than characterLimit (0 = no limit); the caret moves past it and
// onValueChanged fires with the new text, once per inserted character. Nothing is typed into a
// read-only field or one that does not take input. Line breaks and other control characters
// are never typed.
//
// Content types: STANDARD and PASSWORD take anything; INTEGER_NUMBER digits and a leading
// "-"; DECIMAL_NUMBER also one "."; PIN digits; ALPHANUMERIC ASCII letters and digits; NAME
// letters, single blanks and apostrophes, each word capitalised; EMAIL_ADDRESS ASCII letters,
// digits, one "@" and the characters ! # $ % & ' * + / = ? ^ _ ` { | } ~ - and "." (not two in
// a row). PASSWORD and PIN show one "*" per character.
//
// The field writes what it shows into textComponent and shows placeholder only while the text
// is empty. Setting the text from code applies characterLimit (not the typing rules), keeps
// the caret within the text and fires onValueChanged when the text changed.
//
// Focus: at most one field is focused. The event system focuses a field on a press and takes
// the focus away on a press elsewhere; leaving the focus (or disabling the field) fires
// onEndEdit with the text.
class InputField : public Selectable {
  ENGINE_COMPONENT(InputField)
 public:
  enum class ContentType {
    STANDARD,
    INTEGER_NUMBER,
    DECIMAL_NUMBER,
    ALPHANUMERIC,
    NAME,
    EMAIL_ADDRESS,
    PASSWORD,
    PIN
  };
  using Validator =
      std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

  Ref<Text> textComponent;
  Ref<Text> placeholder;
  int characterLimit = 0;
  bool readOnly = false;
  Validator onValidateInput;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view utf8);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t);
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int pos);
  // Number of characters of the text.
  int length() const { return static_cast<int>(chars_.size()); }

  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();
  static InputField* focused();

  // Typing, as the backends deliver it.
  void InsertText(std::string_view utf8);
  void Backspace();
  void Delete();
  void MoveCaretLeft() { SetCaretPosition(caret_ - 1); }
  void MoveCaretRight() { SetCaretPosition(caret_ + 1); }
  void MoveCaretToStart() { SetCaretPosition(0); }
  void MoveCaretToEnd() { SetCaretPosition(length()); }

  // What the field shows for its text (masked for PASSWORD and PIN).
  std::string DisplayText() const;
  // Writes the shown text into textComponent and switches the placeholder.
  void ForceLabelUpdate();

  void Start() override {
    Selectable::Start();
    ForceLabelUpdate();
  }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Typable() const;
  char32_t ValidateByType(char32_t c) const;
  void Changed();

  std::u32string chars_;
  std::string text_;
  int caret_ = 0;
  ContentType contentType_ = ContentType::STANDARD;
};

}  // namespace engine
