/*
 * Checks the form encoder from single values up to whole bodies. Escaping works byte by byte and
 * yields %20 for a space, not a plus sign. Encoding joins name=value pairs with & in the order
 * given.
 */
#include "platform/net/form_encoder.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(FormEncoderTest, EscapesEverythingOutsideTheUnreservedSet) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // The entry with a NUL passes its length, 7, because the literal would otherwise end after
  // "nul".
  const Case cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"k=v&x", "k%3Dv%26x"},
      {"%", "%25"},
      {"/?#[]@!$'()*,;:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
      {"line\r\n", "line%0D%0A"},
      {std::string("nul\0end", 7), "nul%00end"},
      {"\xE6\xB0\xB4", "%E6%B0%B4"},  // UTF-8, byte by byte, upper-case hex
      {"\xFF", "%FF"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormEncoder::Escape(c.text), c.escaped) << "for " << c.escaped;
  }
}

TEST(FormEncoderTest, KeepsOrderAndDuplicatesAndLeavesOutFieldsWithoutValue) {
  // A field with no value disappears, while one with an empty value stays as "empty=".
  const std::vector<FormField> fields = {
      {"name", "paypal"}, {"charge_id", "1"}, {"skipped", std::nullopt},
      {"empty", ""},      {"charge_id", "2"}, {"a key", "a&b"},
  };
  EXPECT_EQ(FormEncoder::Encode(fields),
            "name=paypal&charge_id=1&empty=&charge_id=2&a%20key=a%26b");
}

TEST(FormEncoderTest, FieldsWithoutValuesOnlyGiveAnEmptyBody) {
  EXPECT_EQ(FormEncoder::Encode({}), "");
  EXPECT_EQ(FormEncoder::Encode({{"a", std::nullopt}, {"b", std::nullopt}}), "");
  // The dropped first field must not leave a leading & behind.
  EXPECT_EQ(FormEncoder::Encode({{"a", std::nullopt}, {"b", "1"}}), "b=1");
}

}  // namespace
}  // namespace engine::net
