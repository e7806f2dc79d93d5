// Quoting outside input in messages and log lines: escaped, and cut with a note past the limit,
// never inside a UTF-8 character.
#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogTest, QuotesAreEscapedAndLongOnesCutWithTheirLength) {
  const std::string limit(Log::QUOTE_LIMIT, 'a');
  // "é" is two bytes: a cut that would fall between them goes before the character.
  const std::string accented = std::string(Log::QUOTE_LIMIT - 1, 'a') + "\xc3\xa9" + "tail";
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"tap-bottle", "tap-bottle"},
      {"a\nb\x01", "a\\nb\\x01"},
      {limit, limit},
      {limit + "b", limit + "... [cut, 201 bytes in all]"},
      {accented, std::string(Log::QUOTE_LIMIT - 1, 'a') + "... [cut, 205 bytes in all]"},
      {std::string(1 << 20, '\n'),
       [] {
         std::string s;
         for (size_t i = 0; i < Log::QUOTE_LIMIT; ++i) s += "\\n";
         return s + "... [cut, 1048576 bytes in all]";
       }()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Log::Quote(c.text), c.quoted) << c.text.substr(0, 40);
  }
  EXPECT_EQ(Log::Cut("short", 10), "short");
  EXPECT_EQ(Log::Cut("0123456789ab", 10), "0123456789... [cut, 12 bytes in all]");
}

}  // namespace
}  // namespace engine
