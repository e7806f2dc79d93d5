/*
 * Drives an InputField by code, without key events, and checks its text, its caret, what its label
 * shows and the events it raises. FieldScene wires a field to a label and a placeholder and
 * records each value change; a test then types with InsertText, writes with SetText or edits at
 * the caret. Typing goes through the filter or the content type and respects readOnly and
 * interactable, whereas SetText is the route for code and works on a read-only field.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;

namespace {

struct FieldScene : UiTestScene {
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes;
  // The field is fully wired before Begin. The listener captures this, so a FieldScene must stay
  // where it was made and not be copied.
  FieldScene() {
    GameObject* obj = Ui("field", nullptr, {0, 0}, {400, 80});
    field = obj->AddComponent<InputField>();
    label = Ui("Text", obj->transform())->AddComponent<Text>();
    hint = Ui("Placeholder", obj->transform())->AddComponent<Text>();
    hint->text = "Email";
    field->textComponent = label;
    field->placeholder = hint;
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    Begin();
  }
};

TEST(InputField, FilterDecidesEachTypedCharacter) {
  FieldScene s;
  std::vector<std::pair<std::string, int>> seen;
  // Lower-cases letters, keeps digits and "@", drops the rest; sees the text so far.
  s.field->onValidateInput = [&](const std::string& text, int index, char32_t c) -> char32_t {
    seen.emplace_back(text, index);
    if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@') return c;
    return 0;
  };
  s.field->InsertText("Ab #1@é");
  EXPECT_EQ(s.field->text(), "ab1@");
  // One event for each accepted character; the blank, "#" and "é" raise none.
  EXPECT_EQ(s.changes, (std::vector<std::string>{"a", "ab", "ab1", "ab1@"}));
  ASSERT_GE(seen.size(), 3u);
  // The third call is for the blank: the filter sees "ab" and index 2, even though it then drops
  // the character.
  EXPECT_EQ(seen[2], (std::pair<std::string, int>{"ab", 2}));
  // Typed at the caret, not at the end.
  s.field->SetCaretPosition(1);
  s.field->InsertText("Z");
  EXPECT_EQ(s.field->text(), "azb1@");
  // The caret moves past the inserted character, from 1 to 2.
  EXPECT_EQ(s.field->caretPosition(), 2);
}

TEST(InputField, CharacterLimitBacksAndCodeWrites) {
  FieldScene s;
  s.field->characterLimit = 5;
  s.field->InsertText("1234567");
  EXPECT_EQ(s.field->text(), "12345");
  // The two characters over the limit raise no event.
  EXPECT_EQ(s.changes.size(), 5u);
  s.field->SetText("abcdefgh");  // code writes obey the limit too
  EXPECT_EQ(s.field->text(), "abcde");
  // Emptied so that only the next call can add an event.
  s.changes.clear();
  s.field->SetText("abcde");  // no change, no event
  EXPECT_TRUE(s.changes.empty());

  // Limits count characters, not bytes.
  s.field->SetText("");
  s.field->InsertText("ééééééé");
  EXPECT_EQ(s.field->text(), "ééééé");
  // Each "é" takes two bytes in UTF-8, so a count of bytes would give 10 here.
  EXPECT_EQ(s.field->length(), 5);
  s.field->Backspace();
  EXPECT_EQ(s.field->text(), "éééé");
  s.field->MoveCaretToStart();
  s.field->Delete();
  EXPECT_EQ(s.field->text(), "ééé");
  s.field->Backspace();  // at the start: nothing
  EXPECT_EQ(s.field->text(), "ééé");
}

TEST(InputField, ReadOnlyAndNotInteractableTakeNoTyping) {
  FieldScene s;
  s.field->readOnly = true;
  s.field->InsertText("x");
  s.field->SetText("set by code");
  s.field->Backspace();
  EXPECT_EQ(s.field->text(), "set by code");
  s.field->readOnly = false;
  s.field->interactable = false;
  s.field->InsertText("x");
  EXPECT_EQ(s.field->text(), "set by code");
  s.field->interactable = true;
  // Makes the next insertion land at the end, wherever the earlier calls left the caret.
  s.field->MoveCaretToEnd();
  s.field->InsertText("\n\t!");  // control characters are never typed
  EXPECT_EQ(s.field->text(), "set by code!");
}

TEST(InputField, ChangeHandlerMayRewriteTheText) {
  FieldScene s;
  // A card-number style formatter: groups of four digits, each complete group followed by a
  // blank, the caret kept at its distance from the end.
  int last = 0;
  s.field->onValueChanged.AddListener([&](const std::string& t) {
    // Only growth is reformatted. After a deletion the text stays as it is; otherwise a removed
    // blank would come straight back.
    if (static_cast<int>(t.size()) > last) {
      std::string digits, out;
      for (char c : t) {
        if (c != ' ') digits += c;
      }
      for (size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        if (i % 4 == 3) out += ' ';
      }
      // Both are read before SetText changes them. After the fourth digit c and n are 4 and the
      // new text "1234 " has length 5, so the caret goes to 4 + 5 - 4 = 5, behind the blank, where
      // the next digit belongs.
      int c = s.field->caretPosition(), n = s.field->length();
      s.field->SetText(out);
      s.field->SetCaretPosition(c + s.field->length() - n);
    }
    // Taken after the rewrite, so that added blanks are not mistaken for growth at the next
    // change.
    last = s.field->length();
  });
  s.field->InsertText("12345678");
  EXPECT_EQ(s.field->text(), "1234 5678 ");
  EXPECT_EQ(s.field->caretPosition(), 10);
  // The label shows the rewritten text, not the one the handler was called with.
  EXPECT_EQ(s.label->text, "1234 5678 ");
}

TEST(InputField, ContentTypesJudgeTypingWithoutAFilter) {
  // What is typed, what the field keeps and what its label shows; the last two differ only where
  // the input is masked.
  struct Case {
    InputField::ContentType type;
    const char* typed;
    const char* text;
    const char* shown;
  };
  using T = InputField::ContentType;
  const Case cases[] = {
      {T::STANDARD, "a b-1", "a b-1", "a b-1"},
      {T::INTEGER_NUMBER, "-12-3.4a", "-1234", "-1234"},
      {T::DECIMAL_NUMBER, "1.2.3", "1.23", "1.23"},
      {T::ALPHANUMERIC, "ab_12 C", "ab12C", "ab12C"},
      {T::NAME, "jOHN  o'neil", "John O'neil", "John O'neil"},
      {T::EMAIL_ADDRESS, "a..b@@c d.e", "a.b@cd.e", "a.b@cd.e"},
      {T::PIN, "12a34", "1234", "****"},
      {T::PASSWORD, "pa ss", "pa ss", "*****"},
  };
  for (const Case& c : cases) {
    // A new field for each case, so that no text carries over into the next.
    FieldScene s;
    s.field->SetContentType(c.type);
    s.field->InsertText(c.typed);
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(s.field->text(), c.text);
    EXPECT_EQ(s.label->text, c.shown);
  }
}

TEST(InputField, PlaceholderShowsOnlyWhileEmpty) {
  FieldScene s;
  EXPECT_TRUE(s.hint->enabled());
  s.field->InsertText("a");
  EXPECT_FALSE(s.hint->enabled());
  s.field->Backspace();
  EXPECT_TRUE(s.hint->enabled());
  EXPECT_EQ(s.label->text, "");
}

TEST(InputField, EndEditFiresWhenTheFocusGoes) {
  FieldScene s;
  std::vector<std::string> ended;
  s.field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  s.field->ActivateInputField();
  s.field->InsertText("x");
  s.field->DeactivateInputField();
  s.field->DeactivateInputField();  // not focused any more: nothing
  EXPECT_EQ(ended, (std::vector<std::string>{"x"}));
  s.field->ActivateInputField();
  // Deactivating the object of a focused field also ends the edit: the focus is cleared and a
  // second event is raised.
  s.field->gameObject()->SetActive(false);
  EXPECT_EQ(InputField::focused(), nullptr);
  EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
