#pragma once
#include <string_view>

namespace deposit {

// Payment-card helpers.
class CreditCard {
 public:
  // The Luhn checksum: walking from the last digit to the first, every second digit (the
  // second-to-last, the fourth-to-last, ...) is doubled, less 9 when that reaches 10 or more;
  // the number is valid when the sum of all digits is divisible by 10. The empty text is
  // valid; a text with anything but the digits 0-9 (a blank too) is not.
  static bool IsLuhnValid(std::string_view cardNumber);
};

}  // namespace deposit
