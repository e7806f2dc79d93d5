/*
 * Filters, formats and checks the text of one input field and reports the outcome in an inline
 * notice. Typed characters pass the mode's filter first; a change of the text then arrives in
 * OnValueChanged, which can hide the notice and lets the card-number or expiry-date formatter
 * rewrite the text. A rewrite goes through SetText and so raises the same handling again, nested;
 * lastLength, shared by both formatters, tells growth from deletion. The checks read the text
 * through Value() and show their result through Fail and Pass.
 */
#include "deposit/notice_input_field.h"

#include <charconv>
#include <ctime>
#include <vector>

#include "deposit/credit_card.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/callback.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace deposit {

using netkit::HelperFuncs;

namespace {

// The characters (code points) of UTF-8 text, each as its bytes; a stray byte is a character
// of its own.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 110xxxxx starts two bytes, 1110xxxx three, 11110xxx four.
    // For example 0xC3 >> 5 is 6, so C3 A9 is one character of two bytes.
    std::size_t len = b < 0x80           ? 1
                      : (b >> 5) == 0x6  ? 2
                      : (b >> 4) == 0xE  ? 3
                      : (b >> 3) == 0x1E ? 4
                                         : 1;
    // A sequence cut off by the end of the text is split into single bytes instead.
    if (i + len > s.size()) len = 1;
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

// The length in UTF-16 code units: one per character, two for those beyond the 16-bit range.
std::size_t Utf16Length(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    const auto b = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) are skipped, so a character counts once, at its lead byte. A
    // lead byte from 0xF0 up adds one more: a four-byte emoji gives 2.
    if ((b & 0xC0) != 0x80) ++n;
    if (b >= 0xF0) ++n;
  }
  return n;
}

bool IsDigitChar(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool Is(std::string_view c, char x) { return c.size() == 1 && c[0] == x; }

// A whole text of 1 to 9 digits as a number.
std::optional<long> DigitsValue(std::string_view s) {
  // Nine digits keep the value at or below 999999999, which fits a 32-bit long, so the sum below
  // cannot overflow.
  if (s.empty() || s.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

int LocalYear(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_year + 1900;
}

char32_t ToLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }
char32_t ToUpper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

// The typing filters of the modes: the character to insert, or 0 to drop it. They keep no
// state and allocate nothing.
template <bool (*Allowed)(char32_t)>
char32_t Keep(const std::string&, int, char32_t c) {
  return Allowed(c) ? c : 0;
}
char32_t EmailFilter(const std::string&, int, char32_t c) {
  return HelperFuncs::IsEmailChar(c) ? ToLower(c) : 0;
}
char32_t InviteCodeFilter(const std::string&, int, char32_t c) {
  return HelperFuncs::IsLetterNumberChar(c) ? ToUpper(c) : 0;
}
// A date holds one "/": the one the formatter puts after the month is not typed a second time
// when the player types it too.
char32_t CreditDateFilter(const std::string& text, int, char32_t c) {
  if (!HelperFuncs::IsCardDateChar(c)) return 0;
  return c == U'/' && text.find('/') != std::string::npos ? 0 : c;
}
char32_t CashFilter(const std::string& text, int, char32_t c) {
  return HelperFuncs::IsCashChar(text, c) ? c : 0;
}
char32_t CashNoMarkFilter(const std::string& text, int, char32_t c) {
  return HelperFuncs::IsCashCharNoMark(text, c) ? c : 0;
}

engine::InputField::Validator FilterOf(NIFType mode) {
  switch (mode) {
    case NIFType::Email:
      return EmailFilter;
    case NIFType::CardNumber:
      return Keep<HelperFuncs::IsCardNumberChar>;
    case NIFType::CreditDate:
      return CreditDateFilter;
    case NIFType::EnName:
      return Keep<HelperFuncs::IsEnNameChar>;
    case NIFType::CVC:
      return Keep<HelperFuncs::IsNumberChar>;
    case NIFType::Cash:
      return CashFilter;
    case NIFType::CashNoMark:
      return CashNoMarkFilter;
    case NIFType::Numbers:
      return Keep<HelperFuncs::IsNumberChar>;
    case NIFType::InviteCode:
      return InviteCodeFilter;
    case NIFType::PhoneNumber:
      return Keep<HelperFuncs::IsPhoneNumberChar>;
    case NIFType::ZipCode:
      return Keep<HelperFuncs::IsLetterNumberChar>;
    case NIFType::CountryCode:
      return Keep<HelperFuncs::IsCountryCodeChar>;
    case NIFType::State:
      return Keep<HelperFuncs::IsStateChar>;
    case NIFType::City:
      return Keep<HelperFuncs::IsCityChar>;
    case NIFType::Null:
    case NIFType::MMDDYYYY:
    case NIFType::Password:
    case NIFType::ZipCodeUS:
      return nullptr;
  }
  return nullptr;
}

template <class T>
T* ComponentOfChild(const engine::Ref<engine::Transform>& parent, std::string_view name) {
  engine::Transform* child = parent ? parent->Find(name) : nullptr;
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

NoticeInputField::NoticePanel::NoticePanel(engine::Transform* t) : BaseCell(t) {
  text_desc = ComponentOfChild<engine::Text>(transform, "Text");
  engine::Transform* w = t ? t->Find("W") : nullptr;
  engine::Transform* r = t ? t->Find("R") : nullptr;
  gob_w = w ? w->gameObject() : nullptr;
  gob_r = r ? r->gameObject() : nullptr;
}

void NoticeInputField::NoticePanel::Clear() { SetActiveSelf(false); }

// Switches both marks, because the panel may still carry the ok mark of an earlier check.
void NoticeInputField::NoticePanel::SetW(std::string_view _desc) {
  SetActiveSelf(true);
  if (gob_w) gob_w->SetActive(true);
  if (gob_r) gob_r->SetActive(false);
  if (text_desc) text_desc->text = std::string(_desc);
}

void NoticeInputField::NoticePanel::SetR(std::string_view _desc) {
  SetActiveSelf(true);
  if (gob_w) gob_w->SetActive(false);
  if (gob_r) gob_r->SetActive(true);
  if (text_desc) text_desc->text = std::string(_desc);
}

// The panel itself is tested too, because Clear hides only the panel and "R" keeps its own active
// flag from the last SetR.
bool NoticeInputField::NoticePanel::showsOk() const {
  return activeSelf() && gob_r && gob_r->activeSelf();
}

NoticeInputField::NoticeInputField(engine::Transform* t, std::string_view _title, NIFType _mode)
    : BaseCell(t) {
  temp_value.clear();
  if (!_title.empty()) {
    if (auto* title = ComponentOfChild<engine::Text>(transform, "Title"))
      title->text = std::string(_title);
  }
  Init(_mode);
}

// The listener is bound to this object's address, so an input that lives on must not keep it. The
// reference is tested because the input may already be gone.
NoticeInputField::~NoticeInputField() {
  if (engine::InputField* field = inputField.get())
    field->onValueChanged.RemoveListener(
        engine::Callback<void(const std::string&)>::Bind<&NoticeInputField::OnValueChanged>(this));
}

void NoticeInputField::Init(NIFType _mode) {
  InputClearNotice = true;
  inputField = gameObject ? gameObject->GetComponent<engine::InputField>() : nullptr;
  if (engine::InputField* field = inputField.get()) {
    // Cleared before the listener is added, so that a second Init does not make one change run
    // OnValueChanged twice. Listeners that others put on this event go as well; they have to be
    // added after Init.
    field->onValueChanged.RemoveAllListeners();
    field->onValueChanged.AddListener(
        engine::Callback<void(const std::string&)>::Bind<&NoticeInputField::OnValueChanged>(this));
  }
  noticePanel.reset();
  if (engine::Transform* notice = transform ? transform->Find("Notice") : nullptr) {
    noticePanel.emplace(notice);
    noticePanel->Clear();
  }
  Mode = _mode;
  InitMode();
}

void NoticeInputField::InitMode() {
  engine::InputField* field = inputField.get();
  if (!field) return;
  // Cleared before the mode is looked at: the ZipCodeUS branch returns early and would otherwise
  // keep the previous mode's filter.
  field->onValidateInput = nullptr;
  if (Mode == NIFType::ZipCodeUS) {
    field->SetContentType(engine::InputField::ContentType::INTEGER_NUMBER);
    field->characterLimit = 5;
    return;
  }
  field->onValidateInput = FilterOf(Mode);
}

void NoticeInputField::OnValueChanged(const std::string& _text) {
  // Text written by code comes through here too, so setting a value after a failed check hides its
  // message.
  if (InputClearNotice && noticePanel) noticePanel->Clear();
  if (!inputField) return;
  if (Mode == NIFType::CreditDate) FormatCreditDate(_text);
  if (Mode == NIFType::CardNumber) FormatCardNumber(_text);
}

void NoticeInputField::FormatCardNumber(const std::string& t) {
  engine::InputField* field = inputField.get();
  const std::vector<std::string_view> chars = Characters(t);
  const int n = static_cast<int>(chars.size());
  if (n == 0) return;
  // Only growth regroups. With "1234 " in the field lastLength is 5; Backspace gives "1234", 4
  // characters, so the blank is not put straight back and deleting can go on. The next digit makes
  // 5 > 4 and gives "1234 5".
  if (n > lastLength) {
    const int caret = field->caretPosition();
    std::string grouped;
    int inGroup = 0;
    for (std::string_view c : chars) {
      // Old blanks are dropped and placed anew, so typing in the middle works: a 9 put into "1234
      // 5678 " after the 2 gives "1293 4567 8".
      if (Is(c, ' ')) continue;
      grouped += c;
      if (++inGroup == 4) {
        grouped += ' ';
        inGroup = 0;
      }
    }
    temp_value = grouped;
    // Raises this handling again, which finds the text formatted and leaves it.
    field->SetText(grouped);
    // The caret moves by the change in length: at 4 in "1234", which becomes "1234 ", it goes to 4
    // + 5 - 4 = 5, behind the new blank.
    field->SetCaretPosition(caret + field->length() - n);
  }
  lastLength = field->length();
}

// The caret is set last: SetText raises the change handling, which may place the caret itself, and
// the position has to hold for the new text.
void NoticeInputField::SetTextAndCaret(const std::string& text, int caret) {
  engine::InputField* field = inputField.get();
  field->SetText(text);
  field->SetCaretPosition(caret);
}

void NoticeInputField::FormatCreditDate(const std::string& t) {
  engine::InputField* field = inputField.get();
  const std::vector<std::string_view> c = Characters(t);
  const std::size_t n = c.size();
  if (n == 0) return;
  constexpr int kEnd = 1 << 30;  // the caret clamped to the end of the text
  // A single 0 or 1 is left alone, since it can still start a month such as 09 or 12. From 2 up no
  // second digit can make a month, so the zero and the slash are filled in at once.
  if (n == 1) {
    if (Is(c[0], '/')) {
      field->SetText("");
    } else if (IsDigitChar(c[0]) && c[0][0] >= '2') {
      SetTextAndCaret("0" + t + "/", kEnd);
    }
  } else if (n == 2) {
    if (Is(c[1], '/')) {
      SetTextAndCaret(Is(c[0], '0') ? std::string("0") : "0" + t, kEnd);
    } else if (t.find('/') == std::string::npos) {
      // Two digits count as a freshly typed month only if the text held one character before.
      // After "12/" lastLength is 3, so Backspace leaves "12" without the slash coming back; only
      // the caret moves.
      if (lastLength != 1) {
        field->SetCaretPosition(kEnd);
      } else if (IsDigitChar(c[0]) && IsDigitChar(c[1])) {
        const int month = (c[0][0] - '0') * 10 + (c[1][0] - '0');
        SetTextAndCaret(month >= 13 ? std::string(c[0]) : t + "/", kEnd);
      }
      // A month that is no number is left as typed.
    }
    // A "/" typed in front of a digit is left as typed.
  } else if (n == 3) {
    if (Is(c[2], '/')) {
      field->SetCaretPosition(kEnd);
    } else {
      // Reached, for example, when the slash was deleted and typing goes on: "12" and then "3"
      // gives "12/3".
      SetTextAndCaret(std::string(c[0]) + std::string(c[1]) + "/" + std::string(c[2]), kEnd);
    }
  }
  // Read from the field, not from `t`, which is the text before any rewrite above.
  lastLength = field->length();
}

bool NoticeInputField::Fail(const char* message) {
  if (noticePanel) noticePanel->SetW(message);
  return false;
}

bool NoticeInputField::Pass(bool showR) {
  if (showR && noticePanel) noticePanel->SetR("");
  return true;
}

// Success does not go through Pass, so no ok mark shows here; the checks with showR chain Pass
// behind this with &&. A single blank counts as not empty.
bool NoticeInputField::NotEmpty(const char* message) {
  return Value().empty() ? Fail(message) : true;
}

bool NoticeInputField::CheckEmail(bool showR) {
  return HelperFuncs::IsEmailString(Value()) ? Pass(showR) : Fail(kEmailMessage);
}

// Blanks are removed before counting: "1234 5678 9012 34" has 17 characters but counts as 14.
// Shorter text fails without reaching the Luhn test.
bool NoticeInputField::CheckCardNumber(bool showR) {
  const std::string number = ToCardNumber();
  if (Utf16Length(number) < 14 || !CreditCard::IsLuhnValid(number)) return Fail(kCardNumberMessage);
  return Pass(showR);
}

bool NoticeInputField::CheckDateLen7(bool showR) {
  return CheckDateLen7(showR, std::chrono::system_clock::now());
}

// The time is a parameter, so a caller can check against a year of its choice. The first test that
// fails picks the message.
bool NoticeInputField::CheckDateLen7(bool showR, std::chrono::system_clock::time_point now) {
  const std::string t = Value();
  const std::size_t n = Utf16Length(t);
  const std::size_t slash = t.find('/');
  if (n < 4 || slash == std::string::npos) return Fail(kDateMessage);
  // Five characters fit "04/27" and seven fit "04/2027". "12/3", with 4, gets past the test above
  // and is asked for a 2 or 4 digit year here.
  if (n != 5 && n != 7) return Fail(kYearDigitsMessage);
  const std::size_t next = t.find('/', slash + 1);
  // The year runs from the first slash to the next one or to the end. In "04/27" slash is 2 and no
  // other follows, so the part starts at 3 and is "27".
  const std::string_view part = std::string_view(t).substr(
      slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
  // An empty or unreadable year is no year.
  const std::optional<long> y = DigitsValue(part);
  if (!y) return Fail(kYearMessage);
  const long year = *y > 99 ? *y : 2000 + *y;
  if (year > 2099 || year < LocalYear(now)) return Fail(kYearMessage);
  return Pass(showR);
}

bool NoticeInputField::CheckDateLen5(bool showR) {
  const std::string t = Value();
  if (Utf16Length(t) < 5 || t.find('/') == std::string::npos) return Fail(kDateMessage);
  return Pass(showR);
}

bool NoticeInputField::CheckCVC(bool showR) {
  return Utf16Length(Value()) >= 3 ? Pass(showR) : Fail(kCVCMessage);
}

bool NoticeInputField::CheckFirstName(bool showR) {
  return NotEmpty(kFirstNameMessage) && Pass(showR);
}

bool NoticeInputField::CheckLastName(bool showR) {
  return NotEmpty(kLastNameMessage) && Pass(showR);
}

bool NoticeInputField::CheckPassword(bool showR) {
  return Utf16Length(Value()) >= 6 ? Pass(showR) : Fail(kPasswordMessage);
}

bool NoticeInputField::CheckInviteCode() {
  return Utf16Length(Value()) == 6 ? true : Fail(kInviteCodeMessage);
}

bool NoticeInputField::CheckCountry() { return NotEmpty(kCountryMessage); }
bool NoticeInputField::CheckCountryCode() { return NotEmpty(kCountryMessage); }
bool NoticeInputField::CheckProvince() { return NotEmpty(kProvinceMessage); }
bool NoticeInputField::CheckCity() { return NotEmpty(kCityMessage); }
bool NoticeInputField::CheckAddress() { return NotEmpty(kAddressMessage); }
bool NoticeInputField::CheckZipCode() { return NotEmpty(kZipCodeMessage); }
bool NoticeInputField::CheckZipCodeUS() { return NotEmpty(kZipCodeMessage); }
bool NoticeInputField::CheckBirthday() { return NotEmpty(kBirthdayMessage); }
bool NoticeInputField::CheckPhoneNumber() { return NotEmpty(kPhoneNumberMessage); }
bool NoticeInputField::CheckDefault() { return NotEmpty(kDefaultMessage); }

bool NoticeInputField::CheckCash(double) {
  return Utf16Length(Value()) > 1 ? true : Fail(kCashMessage);
}

bool NoticeInputField::CheckCashNoMark(double limit) {
  const std::string t = Value();
  // Only digits and points get past this loop, so a minus sign, an exponent or a word such as
  // "inf", which from_chars would read as a number, is turned away here.
  std::size_t points = 0;
  for (char c : t) {
    if (c == '.') {
      ++points;
    } else if (c < '0' || c > '9') {
      return Fail(kCashMessage);
    }
  }
  if (t.empty() || t[0] == '.' || points > 1) return Fail(kCashMessage);
  double value = 0;
  // from_chars ignores the locale, so "." is the decimal mark everywhere. An amount too large for
  // a double sets error. With a limit of 10, "9.99" fails and "10" passes.
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (error != std::errc() || end != t.data() + t.size() || !(value >= limit))
    return Fail(kCashMessage);
  return true;
}

std::string NoticeInputField::Value() const { return inputField ? inputField->text() : ""; }

void NoticeInputField::Value(std::string_view text) {
  if (engine::InputField* field = inputField.get()) field->SetText(text);
}

std::string NoticeInputField::ValueNoNotify() const { return Value(); }
void NoticeInputField::ValueNoNotify(std::string_view text) { Value(text); }

// An empty `s` keeps the present text, so this cannot clear the field; Value("") does.
void NoticeInputField::SetValue(std::string_view s) {
  if (!s.empty()) Value(s);
}

int NoticeInputField::LimitLength() const { return inputField ? inputField->characterLimit : 0; }

void NoticeInputField::LimitLength(int limit) {
  if (engine::InputField* field = inputField.get()) field->characterLimit = limit;
}

bool NoticeInputField::ReadOnly() const { return inputField && inputField->readOnly; }

void NoticeInputField::ReadOnly(bool readOnly) {
  if (engine::InputField* field = inputField.get()) field->readOnly = readOnly;
}

// False stands for a failed check as well as for a mode not covered here; only a failed check
// touches the notice.
bool NoticeInputField::CheckModeValue() {
  if (Mode == NIFType::EnName) return CheckFirstName(false);
  if (Mode == NIFType::Email) return CheckEmail(false);
  return false;
}

std::string NoticeInputField::ToCardNumber() const {
  std::string out;
  for (char c : Value())
    if (c != ' ') out += c;
  return out;
}

void NoticeInputField::SetPlaceholderText(std::string_view _text) {
  if (auto* placeholder = ComponentOfChild<engine::Text>(transform, "Placeholder"))
    placeholder->text = std::string(_text);
}

std::string NoticeInputField::MaskedText(NIFType mode, std::string_view text) {
  const std::vector<std::string_view> chars = Characters(text);
  std::string out;
  switch (mode) {
    case NIFType::CardNumber: {
      // The last four digits stay; every other character but the blanks is masked.
      int digitsLeft = 4;
      std::vector<bool> shown(chars.size(), false);
      // Walks from the end and counts digits only, so blanks use up none of the four: "1234 5678
      // 9012 3456 " becomes "**** **** **** 3456 ", with its last blank kept.
      for (std::size_t i = chars.size(); i-- > 0 && digitsLeft > 0;) {
        if (IsDigitChar(chars[i])) {
          shown[i] = true;
          --digitsLeft;
        }
      }
      for (std::size_t i = 0; i < chars.size(); ++i)
        out += shown[i] || Is(chars[i], ' ') ? std::string(chars[i]) : std::string("*");
      return out;
    }
    case NIFType::CreditDate:
    case NIFType::CVC:
    case NIFType::Password:
      return std::string(chars.size(), '*');
    default:
      return std::string(text);
  }
}

std::string NoticeInputField::MaskedValue() const { return MaskedText(Mode, Value()); }

// The panel's state is tested first, since the label keeps the last message after Clear.
std::string NoticeInputField::NoticeSummary() const {
  if (!noticePanel || !noticePanel->activeSelf()) return "";
  if (noticePanel->showsOk()) return "ok";
  return noticePanel->text_desc ? noticePanel->text_desc->text : "";
}

}  // namespace deposit
