#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "deposit/nif_type.h"
#include "netkit/kit/base_cell.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace deposit {

// A validating text field: wraps the input (engine::InputField) of an existing UI object with
// the typing filter of its mode, live formatting of card numbers and expiry dates, checks, and
// an inline notice that shows a wrong mark with a message or an ok mark. A plain object: its
// owner creates it on the field's object, keeps it (it is neither copied nor moved, since the
// input calls back into it) and may destroy it before or after the object.
//
// The object it wraps carries the InputField and may have these children: "Title" (a Text that
// the constructor writes the title into), "Placeholder" (the input's placeholder Text) and
// "Notice" with "W" (the wrong mark), "R" (the ok mark) and "Text" (the message). Without a
// "Notice" child the checks answer without showing anything.
//
// Typing filters (each typed or pasted character on its own; others are dropped): see NIFType.
// ZipCodeUS has no filter: the input takes integer numbers (its content type) of at most 5
// characters.
//
// Formatting, on every change of the text (also a change made by code):
//   CardNumber  while the text grows, the blanks are taken out and the characters cut into
//               groups of four, each complete group followed by one blank (twelve digits end in
//               a blank); the caret keeps its distance from the end. Deleting never regroups
//               until the text grows again.
//   CreditDate  a month of two digits, "/" and a year: "4" becomes "04/", "1/" becomes "01/",
//               "12" becomes "12/", "13" falls back to "1", "123" becomes "12/3", a "/" typed
//               first is removed and "0/" falls back to "0"; the caret goes to the end.
// lastLength is the text's length after the last handled change; it tells typing from
// deleting.
//
// Checks read the current text. A failing check shows the wrong mark with its message and
// returns false. A passing check with a showR argument shows the ok mark with an empty
// message when showR is true; the others, and those given false, leave the notice as it is.
// Lengths are counted in UTF-16 code units. The messages never carry the field's text, and the
// field writes nothing to the log.
//
// Card data (card number, expiry, CVC) stays in the field: whatever shows the fields elsewhere
// (a state dump) takes MaskedValue().
class NoticeInputField : public netkit::BaseCell {
 public:
  // The notice under the input: message label "Text", wrong mark "W" and ok mark "R".
  class NoticePanel : public netkit::BaseCell {
   public:
    explicit NoticePanel(engine::Transform* t);

    engine::Ref<engine::Text> text_desc;
    engine::Ref<engine::GameObject> gob_w;
    engine::Ref<engine::GameObject> gob_r;

    // Hides the notice (mark and message).
    void Clear();
    // Shows the wrong mark with the message.
    void SetW(std::string_view _desc);
    // Shows the ok mark with the message (the checks pass the empty text).
    void SetR(std::string_view _desc);
    // Whether the ok mark shows (false while the notice is hidden).
    bool showsOk() const;
  };

  // The checks' messages.
  static constexpr const char* kEmailMessage = "Email format is not correct";
  static constexpr const char* kCardNumberMessage = "Please enter the correct credit card number";
  static constexpr const char* kDateMessage = "Please enter the correct credit card date";
  static constexpr const char* kYearDigitsMessage = "Please enter 2 or 4 digit year";
  static constexpr const char* kYearMessage = "Please enter the correct year";
  static constexpr const char* kCVCMessage = "Please enter the correct credit card CVC";
  static constexpr const char* kFirstNameMessage = "Please enter the correct First Name";
  static constexpr const char* kLastNameMessage = "Please enter the correct Last Name";
  static constexpr const char* kPasswordMessage = "Password format is not correct";
  static constexpr const char* kInviteCodeMessage = "Code format is not correct";
  static constexpr const char* kCountryMessage = "Please enter the correct country!";
  static constexpr const char* kProvinceMessage = "Please enter the correct province/state!";
  static constexpr const char* kCityMessage = "Please enter the correct town/city!";
  static constexpr const char* kAddressMessage = "Please enter correct address!";
  static constexpr const char* kZipCodeMessage = "Please enter the correct zip code!";
  static constexpr const char* kBirthdayMessage = "Please enter correct birthday!";
  static constexpr const char* kPhoneNumberMessage = "Please enter correct phone number!";
  static constexpr const char* kDefaultMessage = "Please enter correct format!";
  static constexpr const char* kCashMessage = "Please enter the correct amount!";

  // Wraps `t` (activating its object), writes `_title` into the "Title" label unless it is
  // empty, then Init(_mode).
  NoticeInputField(engine::Transform* t, std::string_view _title, NIFType _mode);
  ~NoticeInputField() override;
  NoticeInputField(const NoticeInputField&) = delete;
  NoticeInputField& operator=(const NoticeInputField&) = delete;

  engine::Ref<engine::InputField> inputField;  // the input on the wrapped object
  std::optional<NoticePanel> noticePanel;      // none without a "Notice" child
  NIFType Mode = NIFType::Null;
  std::int32_t lastLength = 0;
  // When set, every change of the text hides the notice (Init sets it).
  bool InputClearNotice = true;
  std::string temp_value;  // the card-number formatter's last result

  // Sets InputClearNotice, takes the input, replaces every listener of its value-changed event
  // with OnValueChanged, makes and hides the notice panel, stores the mode and runs InitMode.
  // May be called again to change the mode.
  void Init(NIFType _mode);
  // Removes the input's typing filter and installs the one of Mode (for ZipCodeUS: the
  // integer content type and a limit of 5 characters).
  void InitMode();
  // The input's change handling: hides the notice when InputClearNotice is set, then formats
  // (CardNumber, CreditDate).
  void OnValueChanged(const std::string& _text);

  bool CheckEmail(bool showR);       // the kit's e-mail pattern
  bool CheckCardNumber(bool showR);  // 14 or more characters without blanks, Luhn-valid
  // An expiry date: 5 or 7 characters with "/", a year (two digits mean 20xx) from the
  // current calendar year of the local clock to 2099; the month is not examined.
  bool CheckDateLen7(bool showR);
  bool CheckDateLen7(bool showR, std::chrono::system_clock::time_point now);
  bool CheckDateLen5(bool showR);   // at least 5 characters with "/"
  bool CheckCVC(bool showR);        // at least 3 characters
  bool CheckFirstName(bool showR);  // not empty
  bool CheckLastName(bool showR);   // not empty
  bool CheckPassword(bool showR);   // at least 6 characters
  bool CheckInviteCode();           // exactly 6 characters
  bool CheckCountry();              // the rest: not empty
  bool CheckCountryCode();
  bool CheckProvince();
  bool CheckCity();
  bool CheckAddress();
  bool CheckZipCode();
  bool CheckZipCodeUS();
  bool CheckBirthday();
  bool CheckPhoneNumber();
  bool CheckDefault();
  // More than one character; the limit is not applied.
  bool CheckCash(double limit);
  // Not empty, not starting with ".", at most one ".", and a decimal number of at least limit.
  bool CheckCashNoMark(double limit);

  // The input's text. Writing it (either way) raises the change handling.
  std::string Value() const;
  void Value(std::string_view text);
  std::string ValueNoNotify() const;
  void ValueNoNotify(std::string_view text);
  // Writes `s` unless it is empty.
  void SetValue(std::string_view s);
  // The input's character limit (0: none) and read-only switch.
  int LimitLength() const;
  void LimitLength(int limit);
  bool ReadOnly() const;
  void ReadOnly(bool readOnly);
  // EnName: CheckFirstName(false); Email: CheckEmail(false); other modes: false.
  bool CheckModeValue();
  // The text without its blanks.
  std::string ToCardNumber() const;
  // Writes into the "Placeholder" label.
  void SetPlaceholderText(std::string_view _text);

  // A field's text as it may be shown outside the field: a card number with every character
  // but its blanks and its last four digits as "*", an expiry date, a CVC and a password
  // wholly as "*" (one per character); the other modes' text as it is.
  static std::string MaskedText(NIFType mode, std::string_view text);
  std::string MaskedValue() const;
  // What the notice shows: "" while hidden, "ok" for the ok mark, else the wrong mark's
  // message.
  std::string NoticeSummary() const;

 private:
  void FormatCardNumber(const std::string& t);
  void FormatCreditDate(const std::string& t);
  void SetTextAndCaret(const std::string& text, int caret);
  bool Fail(const char* message);
  bool Pass(bool showR);
  bool NotEmpty(const char* message);
};

}  // namespace deposit
