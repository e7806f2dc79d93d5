// Which URLs the desktop opener may be given.
#include "platform/desktop/portable/url_policy.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlPolicyTest, OnlyWebPagesAndMailDraftsAreOpened) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://pay.example.com/checkout?order=123&sign=ab", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"mailto:support@example.com?subject=Help&body=User%2012345", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/file", false},
      {"steam://run/1", false},
      {"--help", false},
      {"example.com/page", false},
      {"", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"https:example.com", false},
      {"mailto:", false},
      {"https://exa mple.com", false},
      {"https://example.com/\nrm -rf", false},
      {"https://example.com/\x7f", false},
  };
  for (auto c : cases) EXPECT_EQ(UrlPolicy::Allowed(c.url), c.allowed) << c.url;
}

// A scheme starts with a letter and may then hold digits, plus, dot and hyphen. 1abc:x, a b:c and
// a text without a colon yield the empty string.
TEST(UrlPolicyTest, SchemeIsReadUpToTheFirstColonInLowerCase) {
  EXPECT_EQ(UrlPolicy::Scheme("HtTpS://a"), "https");
  EXPECT_EQ(UrlPolicy::Scheme("x-app+v1.2:thing"), "x-app+v1.2");
  EXPECT_EQ(UrlPolicy::Scheme("no scheme here"), "");
  EXPECT_EQ(UrlPolicy::Scheme("1abc:x"), "");
  EXPECT_EQ(UrlPolicy::Scheme(":x"), "");
  EXPECT_EQ(UrlPolicy::Scheme("a b:c"), "");
}

}  // namespace
}  // namespace engine
