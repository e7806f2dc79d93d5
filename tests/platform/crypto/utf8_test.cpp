/*
 * Checks UTF-8 validation and repair together: well-formed text passes and comes back unchanged,
 * while ill-formed text is reported and each bad part turns into U+FFFD.
 */
#include "platform/crypto/utf8.h"

#include <gtest/gtest.h>

using engine::crypto::IsValidUtf8;
using engine::crypto::SanitizeUtf8;

namespace {

TEST(Utf8, WellFormedTextIsKept) {
  // Includes the edges U+0080, the first two-byte character, and U+10FFFF, the last code point.
  const char* good[] = {"",         "plain",        "\xe4\xbd\xa0\xe5\xa5\xbd", "\xf0\x9f\x8d\xbe",
                        "\xc2\x80", "\xef\xbf\xbf", "\xf4\x8f\xbf\xbf"};
  for (const char* s : good) {
    EXPECT_TRUE(IsValidUtf8(s)) << s;
    EXPECT_EQ(SanitizeUtf8(s), s);
  }
}

TEST(Utf8, IllFormedPartsBecomeReplacementCharacters) {
  const std::string r = "\xef\xbf\xbd";
  struct Case {
    const char* in;
    std::string out;
  };
  // The literal is split after \x80 because a hex escape takes every hex digit that follows, so
  // "\x80b" would be read as one escape.
  const Case cases[] = {
      {"a\x80"
       "b",
       "a" + r + "b"},                      // lone continuation byte
      {"\xc0\xaf", r + r},                  // overlong form
      {"\xed\xa0\x80", r + r + r},          // surrogate
      {"\xf4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
      {"\xe4\xbd", r},                      // truncated at the end: one maximal part
      {"\xe4\xbd"
       "x",
       r + "x"},
      {"\xff", r},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(IsValidUtf8(c.in)) << c.in;
    EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
  }
}

}  // namespace
