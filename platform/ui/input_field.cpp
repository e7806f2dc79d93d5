/*
 * Keeps a field's text as code points in chars_, where the caret is an index, and as UTF-8 in
 * text_, which callers read. Typing, deleting and SetText() change chars_ and then go through
 * Changed(), which re-encodes text_, refreshes the label and tells listeners, in that order. Focus
 * lives in one slot shared by the fields, so activating one first ends the edit of another.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace engine {
namespace {

// UTF-8 to code points; an ill-formed byte becomes U+FFFD.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a continuation byte or one that
    // can't start a sequence. E2 82 AC has length 3 and builds 2, 0x82, then 0x20AC.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (cb & 0x3F);
    }
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past the Unicode range. C0 80 would decode to
    // 0, below the 0x80 minimum for two bytes.
    if (ok && (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so a valid character right after a broken lead byte is still
      // read.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) Append(out, c);
  return out;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// A handle, so that a field destroyed without its OnDestroy (a scene that never began) is
// not left focused.
Ref<InputField>& FocusedSlot() {
  static Ref<InputField> f;
  return f;
}

}  // namespace

void InputField::SetText(std::string_view utf8) {
  std::u32string next = Decode(utf8);
  // The cut is made on code points, so it can't split a UTF-8 sequence.
  if (characterLimit > 0 && next.size() > static_cast<size_t>(characterLimit)) {
    next.resize(static_cast<size_t>(characterLimit));
  }
  // Compared after the cut: with a limit of 3 and the text "abc", setting "abcd" fires nothing.
  if (next == chars_) return;
  chars_ = std::move(next);
  caret_ = std::min(caret_, length());
  Changed();
}

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  ForceLabelUpdate();
}

void InputField::SetCaretPosition(int pos) { caret_ = std::clamp(pos, 0, length()); }

bool InputField::isFocused() const { return FocusedSlot().get() == this; }
InputField* InputField::focused() { return FocusedSlot().get(); }

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  InputField* cur = FocusedSlot().get();
  if (cur == this) return;
  // The other field's onEndEdit runs here, before this field holds the focus.
  if (cur) cur->DeactivateInputField();
  FocusedSlot() = this;
  caret_ = length();
  ForceLabelUpdate();
}

void InputField::DeactivateInputField() {
  if (FocusedSlot().get() != this) return;
  // The focus is released before listeners run, so a nested deactivation of this field returns at
  // once instead of firing onEndEdit twice.
  FocusedSlot().Reset();
  ForceLabelUpdate();
  std::string snapshot = text_;
  onEndEdit.Invoke(snapshot);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnDestroy() {
  // Destruction gives up the focus without firing onEndEdit itself.
  if (FocusedSlot().get() == this) FocusedSlot().Reset();
}

bool InputField::Typable() const { return !readOnly && IsInteractable(); }

char32_t InputField::ValidateByType(char32_t c) const {
  const size_t pos = static_cast<size_t>(caret_);
  // 0 stands for no character before the caret.
  char32_t prev = pos > 0 ? chars_[pos - 1] : 0;
  auto has = [this](char32_t x) { return chars_.find(x) != std::u32string::npos; };
  switch (contentType_) {
    case ContentType::STANDARD:
    case ContentType::PASSWORD:
      return c;
    case ContentType::PIN:
      return IsDigit(c) ? c : 0;
    case ContentType::INTEGER_NUMBER:
    case ContentType::DECIMAL_NUMBER:
      if (IsDigit(c)) return c;
      if (c == '-' && pos == 0 && (chars_.empty() || chars_[0] != '-')) return c;
      if (c == '.' && contentType_ == ContentType::DECIMAL_NUMBER && !has('.')) return c;
      return 0;
    case ContentType::ALPHANUMERIC:
      return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
    case ContentType::NAME:
      if (IsAsciiLetter(c) || c >= 0x80) {
        // A word starts at the beginning of the text or after a blank, and a letter after an
        // apostrophe keeps its case: typing "o'NEIL" gives "O'Neil".
        bool wordStart = pos == 0 || prev == ' ';
        if (wordStart && c >= 'a' && c <= 'z') return c - 'a' + 'A';
        if (!wordStart && prev != '\'' && c >= 'A' && c <= 'Z') return c - 'A' + 'a';
        return c;
      }
      if (c == ' ') return pos > 0 && prev != ' ' ? c : 0;
      if (c == '\'') return prev != '\'' ? c : 0;
      return 0;
    case ContentType::EMAIL_ADDRESS: {
      if (IsDigit(c) || IsAsciiLetter(c)) return c;
      if (c == '@') return has('@') ? 0 : c;
      if (c == '.') return prev == '.' ? 0 : c;
      static constexpr std::u32string_view kSpecial = U"!#$%&'*+/=?^_`{|}~-";
      return kSpecial.find(c) != std::u32string_view::npos ? c : 0;
    }
  }
  return 0;
}

void InputField::InsertText(std::string_view utf8) {
  for (char32_t c : Decode(utf8)) {
    // Checked again for each character, since a filter or listener may have made the field
    // read-only or not interactable meanwhile.
    if (!Typable()) return;
    if (IsControl(c)) continue;
    c = onValidateInput ? onValidateInput(text_, caret_, c) : ValidateByType(c);
    if (c == 0) continue;
    // The limit is tested after the filter, so the filter also sees characters that no longer fit.
    if (characterLimit > 0 && length() >= characterLimit) continue;
    caret_ = std::clamp(caret_, 0, length());
    chars_.insert(chars_.begin() + caret_, c);
    ++caret_;
    Changed();
  }
}

void InputField::Backspace() {
  if (!Typable() || caret_ <= 0 || chars_.empty()) return;
  caret_ = std::min(caret_, length());
  chars_.erase(chars_.begin() + (caret_ - 1));
  --caret_;
  Changed();
}

void InputField::Delete() {
  if (!Typable() || caret_ >= length()) return;
  chars_.erase(chars_.begin() + caret_);
  Changed();
}

std::string InputField::DisplayText() const {
  if (contentType_ == ContentType::PASSWORD || contentType_ == ContentType::PIN) {
    return std::string(chars_.size(), '*');
  }
  return text_;
}

void InputField::ForceLabelUpdate() {
  // Either handle may be empty; that part of the update is then skipped.
  if (Text* t = textComponent.get()) t->text = DisplayText();
  if (Text* p = placeholder.get()) p->SetEnabled(chars_.empty());
}

void InputField::Changed() {
  text_ = Encode(chars_);
  // text_ must be current by now, because DisplayText() reads it.
  ForceLabelUpdate();
  // Listeners get the text of this change even when one of them writes the text again.
  std::string snapshot = text_;
  onValueChanged.Invoke(snapshot);
}

}  // namespace engine
