#include "deposit/credit_card.h"

namespace deposit {

bool CreditCard::IsLuhnValid(std::string_view cardNumber) {
  int sum = 0;
  bool doubled = false;
  for (auto it = cardNumber.rbegin(); it != cardNumber.rend(); ++it) {
    if (*it < '0' || *it > '9') return false;
    int digit = *it - '0';
    if (doubled) {
      digit *= 2;
      if (digit >= 10) digit -= 9;
    }
    // Kept below 10 so that no length of text can overflow the sum.
    sum = (sum + digit) % 10;
    doubled = !doubled;
  }
  return sum == 0;
}

}  // namespace deposit
