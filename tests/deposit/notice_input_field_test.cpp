// The validating field on the object the scene builds for it, typed into the way the keyboard
// types (InputField::InsertText, one character at a time through the filter): every mode's
// filter, the card-number and expiry-date formatting, every check with its message, the notice's
// marks, and what a dump may show of a field.
#include "deposit/notice_input_field.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "deposit/notice_input_field_look.h"
#include "deposit/password_shower.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_scene.h"

namespace {

using deposit::NIFType;
using deposit::NoticeInputField;

// One field object as the scene builds it, begun, with a NoticeInputField on it.
struct FieldScene : UiTestScene {
  engine::GameObject* object = nullptr;
  engine::InputField* input = nullptr;
  std::unique_ptr<NoticeInputField> field;

  explicit FieldScene(NIFType mode, const std::string& title = "Title") {
    object =
        deposit::BuildNoticeInputFieldObject(scene, canvasObj->transform(), "Field", "hint", mode);
    input = object->GetComponent<engine::InputField>();
    Begin();
    field = std::make_unique<NoticeInputField>(object->transform(), title, mode);
  }

  // Types `keys` into the focused field; "<" is a backspace.
  void Type(const std::string& keys) {
    input->ActivateInputField();
    // The text between backspaces goes in as typed text: InsertText takes it one character at
    // a time.
    std::size_t start = 0;
    for (std::size_t i = 0; i <= keys.size(); ++i) {
      if (i < keys.size() && keys[i] != '<') continue;
      input->InsertText(keys.substr(start, i - start));
      if (i < keys.size()) input->Backspace();
      start = i + 1;
    }
  }
  engine::GameObject* Child(const char* path) const {
    engine::Transform* t = object->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const char* path) const { return Child(path) && Child(path)->activeSelf(); }
  std::string Message() const { return Child("Notice/Text")->GetComponent<engine::Text>()->text; }
};

// A time on 7 March 2026 at noon, local time.
std::chrono::system_clock::time_point March2026() {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 7;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST(NoticeInputField, EveryModeFiltersWhatIsTyped) {
  const struct {
    NIFType mode;
    const char* typed;
    const char* text;
  } cases[] = {
      {NIFType::Null, "Ab #1\xC3\xA9", "Ab #1\xC3\xA9"},
      {NIFType::Email, "Jo.Sm_i-th@Ex#AMPLE .com", "jo.sm_i-th@example.com"},
      {NIFType::CardNumber, "42a4 42", "4244 2"},  // a typed blank is taken out again
      {NIFType::CreditDate, "1x2-27", "12/27"},
      {NIFType::EnName, "Jo3hn Doe-\xC3\xA9", "JohnDoe"},
      {NIFType::CVC, "1a2 3", "123"},
      {NIFType::Cash, "$1$2.3.4", "$12.34"},  // a second "$" and a second "." are dropped
      {NIFType::CashNoMark, "$1.2.3", "1.23"},
      {NIFType::MMDDYYYY, "12/31/1999x", "12/31/1999x"},
      {NIFType::Numbers, "1a2+3", "123"},
      {NIFType::InviteCode, "ab1-Cd", "AB1CD"},
      {NIFType::PhoneNumber, "+1 (555) 0199", "+15550199"},
      {NIFType::Password, "p@ss w0rd!", "p@ss w0rd!"},
      {NIFType::ZipCode, "ab-12 3", "ab123"},
      {NIFType::ZipCodeUS, "-1-23a456", "-1234"},  // an integer, at most 5 characters
      {NIFType::CountryCode, "us1A", "usA"},
      {NIFType::State, "New York1", "New York"},
      {NIFType::City, "San-Jose 2", "SanJose "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(static_cast<int>(c.mode)) + " typing " +
                 c.typed);
    FieldScene s(c.mode);
    s.Type(c.typed);
    EXPECT_EQ(s.field->Value(), c.text);
    EXPECT_EQ(s.field->Mode, c.mode);
  }
}

TEST(NoticeInputField, ZipCodeUSTakesTheIntegerContentTypeAndFiveCharacters) {
  FieldScene s(NIFType::ZipCodeUS);
  EXPECT_EQ(s.input->contentType(), engine::InputField::ContentType::INTEGER_NUMBER);
  EXPECT_EQ(s.field->LimitLength(), 5);
  EXPECT_FALSE(s.input->onValidateInput);
}

TEST(NoticeInputField, CardNumberGroupsInFoursAsItGrowsAndKeepsTheCaretFromTheEnd) {
  FieldScene s(NIFType::CardNumber);
  s.Type("4242");
  EXPECT_EQ(s.field->Value(), "4242 ");
  EXPECT_EQ(s.input->caretPosition(), 5);
  s.Type("424242424242");
  EXPECT_EQ(s.field->Value(), "4242 4242 4242 4242 ");
  EXPECT_EQ(s.input->caretPosition(), 20);
  EXPECT_EQ(s.field->temp_value, "4242 4242 4242 4242 ");
  EXPECT_EQ(s.field->ToCardNumber(), "4242424242424242");
  EXPECT_EQ(s.field->lastLength, 20);

  // Deleting never regroups: the blank at the end goes and stays gone until the text grows.
  s.Type("<<<<<<<<<<<<<<<<");
  EXPECT_EQ(s.field->Value(), "4242");
  EXPECT_EQ(s.field->lastLength, 4);
  s.Type("5");
  EXPECT_EQ(s.field->Value(), "4242 5");

  // Typed in the middle: the inserted blank moves the caret on with its text.
  FieldScene m(NIFType::CardNumber);
  m.Type("1234567");
  ASSERT_EQ(m.field->Value(), "1234 567");
  m.input->SetCaretPosition(2);
  m.input->InsertText("9");
  EXPECT_EQ(m.field->Value(), "1293 4567 ");
  EXPECT_EQ(m.input->caretPosition(), 4);  // 6 characters from the end, before and after
}

TEST(NoticeInputField, CreditDateFormatsMonthAndSlashAsTyped) {
  const struct {
    const char* keys;  // "<" is a backspace
    const char* text;
  } cases[] = {
      {"4", "04/"},
      {"9", "09/"},
      {"0", "0"},
      {"1", "1"},
      {"12", "12/"},
      {"10", "10/"},
      {"13", "1"},
      {"19", "1"},
      {"0/", "0"},
      {"1/", "01/"},
      {"/", ""},
      {"/5", "05/"},
      {"0527", "05/27"},
      {"052027", "05/2027"},
      {"12<", "12"},
      {"12<<", "1"},
      {"05<2", "05/2"},
      {"12<3", "12/3"},
      {"4<<1", "01/"},
      {"4<<7", "07/"},
      // The slash the formatter put in is not doubled when the player types it as well.
      {"05/27", "05/27"},
      {"4/29", "04/29"},
      {"12/2027", "12/2027"},
      {"1/2/", "01/2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("keys ") + c.keys);
    FieldScene s(NIFType::CreditDate);
    s.Type(c.keys);
    EXPECT_EQ(s.field->Value(), c.text);
    EXPECT_EQ(s.input->caretPosition(), s.input->length());
  }

  // A change made by code is formatted too.
  FieldScene code(NIFType::CreditDate);
  code.field->Value("123");
  EXPECT_EQ(code.field->Value(), "12/3");

  // A "/" in front of a digit leaves a month that is no number: the text stays as typed.
  FieldScene slash(NIFType::CreditDate);
  slash.Type("1");
  slash.input->SetCaretPosition(0);
  slash.input->InsertText("/");
  EXPECT_EQ(slash.field->Value(), "/1");
}

TEST(NoticeInputField, EveryCheckWithItsMessage) {
  using Check = std::function<bool(NoticeInputField&)>;
  const Check email = [](NoticeInputField& f) { return f.CheckEmail(false); };
  const Check card = [](NoticeInputField& f) { return f.CheckCardNumber(false); };
  const Check date7 = [](NoticeInputField& f) { return f.CheckDateLen7(false, March2026()); };
  const Check date5 = [](NoticeInputField& f) { return f.CheckDateLen5(false); };
  const Check cvc = [](NoticeInputField& f) { return f.CheckCVC(false); };
  const Check first = [](NoticeInputField& f) { return f.CheckFirstName(false); };
  const Check last = [](NoticeInputField& f) { return f.CheckLastName(false); };
  const Check password = [](NoticeInputField& f) { return f.CheckPassword(false); };
  const Check invite = [](NoticeInputField& f) { return f.CheckInviteCode(); };
  const Check cash = [](NoticeInputField& f) { return f.CheckCash(100); };
  const Check cashNoMark = [](NoticeInputField& f) { return f.CheckCashNoMark(10); };
  const struct {
    const char* name;
    Check check;
    const char* text;
    bool passes;
    const char* message;
  } cases[] = {
      {"email", email, "A.b_c-d@Mail.io", true, ""},
      {"email", email, "a@mail.co.uk", true, ""},
      {"email", email, "a@mail.c", false, NoticeInputField::kEmailMessage},
      {"email", email, "a@x.mail.com", false, NoticeInputField::kEmailMessage},
      {"email", email, "", false, NoticeInputField::kEmailMessage},
      {"card", card, "4242 4242 4242 4242 ", true, ""},
      {"card", card, "30569309025904", true, ""},                                    // 14 digits
      {"card", card, "4222222222222", false, NoticeInputField::kCardNumberMessage},  // 13
      {"card", card, "4242424242424241", false, NoticeInputField::kCardNumberMessage},
      {"card", card, "", false, NoticeInputField::kCardNumberMessage},
      {"date7", date7, "05/27", true, ""},
      {"date7", date7, "05/2027", true, ""},
      {"date7", date7, "05/99", true, ""},    // 2099
      {"date7", date7, "01/26", true, ""},    // this year, whatever the month
      {"date7", date7, "13/2026", true, ""},  // the month is not examined
      {"date7", date7, "05/25", false, NoticeInputField::kYearMessage},
      {"date7", date7, "05/2100", false, NoticeInputField::kYearMessage},
      {"date7", date7, "05//7", false, NoticeInputField::kYearMessage},  // no year
      {"date7", date7, "05/a7", false, NoticeInputField::kYearMessage},
      {"date7", date7, "05/202", false, NoticeInputField::kYearDigitsMessage},
      {"date7", date7, "5/27", false, NoticeInputField::kYearDigitsMessage},
      {"date7", date7, "5/2", false, NoticeInputField::kDateMessage},
      {"date7", date7, "05270", false, NoticeInputField::kDateMessage},
      {"date5", date5, "05/27", true, ""},
      {"date5", date5, "5/2", false, NoticeInputField::kDateMessage},
      {"date5", date5, "05270", false, NoticeInputField::kDateMessage},
      {"cvc", cvc, "123", true, ""},
      {"cvc", cvc, "1234", true, ""},
      {"cvc", cvc, "12", false, NoticeInputField::kCVCMessage},
      {"cvc", cvc,
       "\xF0\x9F\x98\x80"
       "1",
       true, ""},  // two UTF-16 units and one
      {"first", first, "A", true, ""},
      {"first", first, "", false, NoticeInputField::kFirstNameMessage},
      {"last", last, "B", true, ""},
      {"last", last, "", false, NoticeInputField::kLastNameMessage},
      {"password", password, "123456", true, ""},
      {"password", password, "12345", false, NoticeInputField::kPasswordMessage},
      {"invite", invite, "ABC123", true, ""},
      {"invite", invite, "ABC12", false, NoticeInputField::kInviteCodeMessage},
      {"invite", invite, "ABC1234", false, NoticeInputField::kInviteCodeMessage},
      {"cash", cash, "$5", true, ""},  // the limit is not applied
      {"cash", cash, "5", false, NoticeInputField::kCashMessage},
      {"cashNoMark", cashNoMark, "10", true, ""},
      {"cashNoMark", cashNoMark, "12.", true, ""},
      {"cashNoMark", cashNoMark, "10.5", true, ""},
      {"cashNoMark", cashNoMark, "9.99", false, NoticeInputField::kCashMessage},
      {"cashNoMark", cashNoMark, ".5", false, NoticeInputField::kCashMessage},
      {"cashNoMark", cashNoMark, "11.2.3", false, NoticeInputField::kCashMessage},
      {"cashNoMark", cashNoMark, "$12", false, NoticeInputField::kCashMessage},
      {"cashNoMark", cashNoMark, "", false, NoticeInputField::kCashMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " on \"" + c.text + "\"");
    // A field without a filter, so that the text is exactly what is written.
    FieldScene s(NIFType::Null);
    s.field->Value(c.text);
    EXPECT_EQ(c.check(*s.field), c.passes);
    EXPECT_EQ(s.Shown("Notice"), !c.passes);
    EXPECT_EQ(s.field->NoticeSummary(), c.message);
  }

  // The checks that only ask for some text.
  const struct {
    bool (NoticeInputField::*check)();
    const char* message;
  } notEmpty[] = {
      {&NoticeInputField::CheckCountry, NoticeInputField::kCountryMessage},
      {&NoticeInputField::CheckCountryCode, NoticeInputField::kCountryMessage},
      {&NoticeInputField::CheckProvince, NoticeInputField::kProvinceMessage},
      {&NoticeInputField::CheckCity, NoticeInputField::kCityMessage},
      {&NoticeInputField::CheckAddress, NoticeInputField::kAddressMessage},
      {&NoticeInputField::CheckZipCode, NoticeInputField::kZipCodeMessage},
      {&NoticeInputField::CheckZipCodeUS, NoticeInputField::kZipCodeMessage},
      {&NoticeInputField::CheckBirthday, NoticeInputField::kBirthdayMessage},
      {&NoticeInputField::CheckPhoneNumber, NoticeInputField::kPhoneNumberMessage},
      {&NoticeInputField::CheckDefault, NoticeInputField::kDefaultMessage},
  };
  for (const auto& c : notEmpty) {
    SCOPED_TRACE(c.message);
    FieldScene s(NIFType::Null);
    EXPECT_FALSE((*s.field.*c.check)());
    EXPECT_EQ(s.field->NoticeSummary(), c.message);
    s.field->Value("x");
    EXPECT_TRUE((*s.field.*c.check)());
  }
}

TEST(NoticeInputField, TheNoticeShowsTheWrongOrTheOkMark) {
  FieldScene s(NIFType::CVC);
  EXPECT_FALSE(s.Shown("Notice"));  // hidden after Init
  s.Type("12");
  EXPECT_FALSE(s.field->CheckCVC(true));
  EXPECT_TRUE(s.Shown("Notice"));
  EXPECT_TRUE(s.Shown("Notice/W"));
  EXPECT_FALSE(s.Shown("Notice/R"));
  EXPECT_EQ(s.Message(), NoticeInputField::kCVCMessage);

  // Typing hides the notice while InputClearNotice is set (as Init leaves it).
  s.Type("3");
  EXPECT_FALSE(s.Shown("Notice"));
  EXPECT_EQ(s.field->NoticeSummary(), "");

  // A pass shows the ok mark with an empty message only when asked to.
  EXPECT_TRUE(s.field->CheckCVC(false));
  EXPECT_FALSE(s.Shown("Notice"));
  EXPECT_TRUE(s.field->CheckCVC(true));
  EXPECT_TRUE(s.Shown("Notice/R"));
  EXPECT_FALSE(s.Shown("Notice/W"));
  EXPECT_EQ(s.Message(), "");
  EXPECT_EQ(s.field->NoticeSummary(), "ok");

  // With InputClearNotice off (the card form's way), typing leaves the notice as it was; a
  // pass without the ok mark leaves a wrong mark standing too.
  s.field->InputClearNotice = false;
  s.Type("<<");
  EXPECT_EQ(s.field->NoticeSummary(), "ok");
  EXPECT_FALSE(s.field->CheckCVC(true));
  s.Type("99");
  EXPECT_TRUE(s.field->CheckCVC(false));
  EXPECT_EQ(s.field->NoticeSummary(), NoticeInputField::kCVCMessage);
  s.field->noticePanel->Clear();
  EXPECT_FALSE(s.Shown("Notice"));
}

TEST(NoticeInputField, AFieldWithoutANoticeChecksSilently) {
  UiTestScene bare;
  engine::GameObject* go = bare.Ui("Bare", nullptr);
  go->AddComponent<engine::InputField>();
  bare.Begin();
  NoticeInputField plain(go->transform(), "", NIFType::CVC);
  EXPECT_FALSE(plain.noticePanel.has_value());
  EXPECT_FALSE(plain.CheckCVC(true));
  plain.Value("123");
  EXPECT_TRUE(plain.CheckCVC(true));
  EXPECT_EQ(plain.NoticeSummary(), "");
}

TEST(NoticeInputField, AccessorsTitleAndPlaceholder) {
  FieldScene s(NIFType::EnName, "First Name");
  EXPECT_EQ(s.Child("Title")->GetComponent<engine::Text>()->text, "First Name");
  s.field->SetPlaceholderText("Your first name");
  EXPECT_EQ(s.Child("Placeholder")->GetComponent<engine::Text>()->text, "Your first name");

  s.field->SetValue("Ann");
  s.field->SetValue("");  // an empty text is not written
  EXPECT_EQ(s.field->Value(), "Ann");
  EXPECT_TRUE(s.field->CheckModeValue());
  s.field->Value("");
  EXPECT_EQ(s.field->ValueNoNotify(), "");
  EXPECT_FALSE(s.field->CheckModeValue());
  s.field->ValueNoNotify("Bo");
  EXPECT_EQ(s.input->text(), "Bo");

  s.field->LimitLength(3);
  s.Type("bby");
  EXPECT_EQ(s.field->Value(), "Bob");
  s.field->ReadOnly(true);
  EXPECT_TRUE(s.input->readOnly);
  s.Type("<");
  EXPECT_EQ(s.field->Value(), "Bob");

  // An empty title leaves the label as the scene has it.
  FieldScene untitled(NIFType::Null, "");
  EXPECT_EQ(untitled.Child("Title")->GetComponent<engine::Text>()->text, "");

  // Only names and e-mail addresses have a mode value.
  FieldScene mail(NIFType::Email);
  mail.field->Value("a@b.io");
  EXPECT_TRUE(mail.field->CheckModeValue());
  FieldScene cvc(NIFType::CVC);
  cvc.field->Value("123");
  EXPECT_FALSE(cvc.field->CheckModeValue());
}

TEST(NoticeInputField, InitAgainReplacesTheListenerAndTheFilter) {
  FieldScene s(NIFType::Email);
  int other = 0;
  s.input->onValueChanged.AddListener([&other](const std::string&) { ++other; });
  s.field->InputClearNotice = false;
  s.field->Init(NIFType::CardNumber);
  EXPECT_TRUE(s.field->InputClearNotice);
  EXPECT_EQ(s.input->onValueChanged.listenerCount(), 1);
  s.Type("a12345");
  EXPECT_EQ(s.field->Value(), "1234 5");
  EXPECT_EQ(other, 0);
  s.field->Init(NIFType::Null);
  s.Type("a");
  EXPECT_EQ(s.field->Value(), "1234 5a");
}

TEST(NoticeInputField, ALiveInputOutlivesItsField) {
  FieldScene s(NIFType::CardNumber);
  s.field.reset();
  EXPECT_EQ(s.input->onValueChanged.listenerCount(), 0);
  s.Type("12345");  // nothing calls back into the destroyed field
  EXPECT_EQ(s.input->text(), "12345");
}

TEST(NoticeInputField, MaskedTextKeepsCardDataInItsField) {
  const struct {
    NIFType mode;
    const char* text;
    const char* masked;
  } cases[] = {
      {NIFType::CardNumber, "4242 4242 4242 4242 ", "**** **** **** 4242 "},
      {NIFType::CardNumber, "4242 4242 4", "**** *242 4"},
      {NIFType::CardNumber, "424", "424"},
      {NIFType::CardNumber, "", ""},
      {NIFType::CreditDate, "05/27", "*****"},
      {NIFType::CVC, "123", "***"},
      {NIFType::Password,
       "s\xC3\xA9"
       "cret",
       "******"},
      {NIFType::EnName, "Ann", "Ann"},
      {NIFType::Email, "a@b.io", "a@b.io"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NoticeInputField::MaskedText(c.mode, c.text), c.masked) << c.text;

  FieldScene s(NIFType::CardNumber);
  s.Type("4242424242424242");
  EXPECT_EQ(s.field->MaskedValue(), "**** **** **** 4242 ");
}

TEST(PasswordShower, ShowsAndMasksThePassword) {
  FieldScene s(NIFType::Password);
  auto button = [&](const char* name) {
    engine::GameObject* go = s.Ui(name, s.object->transform());
    return go->AddComponent<engine::Button>();
  };
  engine::Button* show = button("OnShowPSW");
  engine::Button* hide = button("OnHidePSW");
  s.input->SetContentType(engine::InputField::ContentType::PASSWORD);
  s.Type("abc");
  EXPECT_EQ(s.input->DisplayText(), "***");
  {
    deposit::PasswordShower shower(s.object->transform());
    EXPECT_EQ(shower.inputField.get(), s.input);
    show->onClick.Invoke();
    EXPECT_FALSE(show->gameObject()->activeSelf());
    EXPECT_TRUE(hide->gameObject()->activeSelf());
    EXPECT_EQ(s.input->DisplayText(), "abc");
    EXPECT_EQ(s.Child("TextArea/Text")->GetComponent<engine::Text>()->text, "abc");
    hide->onClick.Invoke();
    EXPECT_TRUE(show->gameObject()->activeSelf());
    EXPECT_FALSE(hide->gameObject()->activeSelf());
    EXPECT_EQ(s.Child("TextArea/Text")->GetComponent<engine::Text>()->text, "***");
  }
  // Gone with its owner: the buttons no longer call it.
  EXPECT_EQ(show->onClick.listenerCount(), 0);
  EXPECT_EQ(hide->onClick.listenerCount(), 0);

  deposit::PasswordShower onInput(s.input);
  EXPECT_EQ(onInput.parent.get(), s.object->transform());
  show->onClick.Invoke();
  EXPECT_EQ(s.input->contentType(), engine::InputField::ContentType::STANDARD);
}

}  // namespace
