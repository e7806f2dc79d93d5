#include "deposit/credit_card.h"

#include <gtest/gtest.h>

namespace {

TEST(CreditCard, LuhnOnKnownGoodAndBadNumbers) {
  const struct {
    const char* number;
    bool valid;
  } cases[] = {
      {"4242424242424242", true},  // card networks' test numbers
      {"4111111111111111", true},
      {"5555555555554444", true},
      {"378282246310005", true},  // 15 digits
      {"30569309025904", true},   // 14 digits
      {"6011111111111117", true},
      {"4222222222222", true},  // 13 digits
      {"79927398713", true},    // the textbook example
      {"059", true},            // a leading zero counts as a digit
      {"", true},               // nothing to sum
      {"0", true},
      {"4242424242424241", false},  // last digit off by one
      {"4111111111111112", false},
      {"79927398710", false},
      {"4242424242424224", false},  // two digits swapped
      {"1", false},
      {"4242 4242 4242 4242", false},  // a blank is no digit
      {"42424242424242a2", false},
      {"-4242424242424242", false},
      {"４２４２", false},  // full-width digits are not 0-9
  };
  for (const auto& c : cases)
    EXPECT_EQ(deposit::CreditCard::IsLuhnValid(c.number), c.valid) << "\"" << c.number << "\"";
}

}  // namespace
