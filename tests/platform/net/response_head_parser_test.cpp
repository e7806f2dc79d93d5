/*
 * Feeds a response head to ResponseHeadParser one line at a time, then reads back the status,
 * reason and header list. The parser carries its state from line to line, so the order of the
 * calls matters: a status line, its headers, then a blank line. The tests cover short and
 * malformed status lines, header clean-up, and a second head arriving after the first.
 */
#include "platform/net/response_head_parser.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(ResponseHeadParserTest, ReadsStatusAndReasonFromTheStatusLine) {
  struct Case {
    const char* line;
    int status;
    const char* reason;
  };
  const Case cases[] = {
      {"HTTP/1.1 200 OK\r\n", 200, "OK"},
      {"HTTP/1.1 404 Not Found\r\n", 404, "Not Found"},
      {"HTTP/1.0 500 Internal Server Error", 500, "Internal Server Error"},
      {"HTTP/1.1 304 \r\n", 304, ""},  // empty reason phrase
      {"HTTP/1.1 204\r\n", 204, ""},   // no reason at all
      {"HTTP/2 200 \r\n", 200, ""},    // HTTP/2 has none
      {"HTTP/1.1 418 I'm a teapot\r\n", 418, "I'm a teapot"},
      {"HTTP/1.1 2x0 OK\r\n", 0, ""},  // not a status code
      {"HTTP/1.1\r\n", 0, ""},
  };
  for (const Case& c : cases) {
    // A fresh parser for each row keeps an earlier status from hiding a failed parse, which must
    // read as 0 with an empty reason.
    ResponseHeadParser parser;
    parser.Feed(c.line);
    EXPECT_EQ(parser.Status(), c.status) << c.line;
    EXPECT_EQ(parser.Reason(), c.reason) << c.line;
  }
}

TEST(ResponseHeadParserTest, KeepsHeadersInOrderAndTrimsValues) {
  ResponseHeadParser parser;
  for (const char* line : {"HTTP/1.1 200 OK\r\n", "Content-Type:  text/plain \r\n",
                           "Set-Cookie: a=1\r\n", "Set-Cookie: b=2\r\n", "X-Empty:\r\n",
                           "X-Folded: first\r\n", "   second\r\n", "no colon here\r\n", "\r\n"}) {
    parser.Feed(line);
  }
  // Repeated names stay separate entries, the indented line joins the value before it with one
  // space, and the line without a colon adds nothing.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Content-Type", "text/plain"}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}, {"X-Empty", ""},
      {"X-Folded", "first second"},
  };
  ASSERT_EQ(parser.Headers().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(parser.Headers()[i].name, expected[i].first);
    EXPECT_EQ(parser.Headers()[i].value, expected[i].second);
  }
}

TEST(ResponseHeadParserTest, AFinalResponseReplacesAnInterimOne) {
  ResponseHeadParser parser;
  for (const char* line : {"HTTP/1.1 100 Continue\r\n", "X-Interim: yes\r\n", "\r\n",
                           "HTTP/1.1 201 Created\r\n", "Location: /orders/7\r\n", "\r\n"}) {
    parser.Feed(line);
  }
  EXPECT_EQ(parser.Status(), 201);
  EXPECT_EQ(parser.Reason(), "Created");
  // The second status line starts the header list over, so X-Interim is gone.
  ASSERT_EQ(parser.Headers().size(), 1u);
  EXPECT_EQ(parser.Headers()[0].name, "Location");
}

}  // namespace
}  // namespace engine::net
