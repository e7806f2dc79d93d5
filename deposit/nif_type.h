#pragma once
#include <cstdint>

namespace deposit {

// The modes of a NoticeInputField: which characters may be typed and whether the text is
// formatted as it changes (see NoticeInputField).
enum class NIFType : std::int32_t {
  Null = 0,          // no filter
  Email = 1,         // ASCII letters, digits, ".", "@", "_", "-"; A-Z typed as a-z
  CardNumber = 2,    // digits and the blank; grouped in fours as it is typed
  CreditDate = 3,    // digits and "/"; formatted as a month, "/" and a year
  EnName = 4,        // ASCII letters
  CVC = 5,           // digits
  Cash = 6,          // digits, one ".", one "$"
  CashNoMark = 7,    // digits, one "."
  MMDDYYYY = 8,      // no filter
  Numbers = 9,       // digits
  InviteCode = 10,   // ASCII letters and digits; a-z typed as A-Z
  PhoneNumber = 11,  // digits and "+"
  Password = 12,     // no filter
  ZipCode = 13,      // ASCII letters and digits
  ZipCodeUS = 14,    // no filter: the input takes integer numbers of at most 5 characters
  CountryCode = 15,  // ASCII letters
  State = 16,        // ASCII letters and the blank
  City = 17,         // ASCII letters and the blank
};

}  // namespace deposit
