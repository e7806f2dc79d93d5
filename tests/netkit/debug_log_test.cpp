#include "netkit/util/debug_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/netkit/log_capture.h"

namespace {

using netkit::DebugLog;

struct LineCase {
  std::function<void()> write;
  engine::LogLevel level;
  const char* line;
};

TEST(DebugLog, WritesEachColourTagItself) {
  const LineCase cases[] = {
      {[] { DebugLog::Tagged(DebugLog::HttpRequest, "【Request a】"); }, engine::LogLevel::INFO,
       "<color=#00C4FDFF>【Request a】</color>"},
      {[] { DebugLog::Tagged(DebugLog::Deposit, "【PayCenterRequest b】", "signature=s"); },
       engine::LogLevel::INFO, "<color=purple>【PayCenterRequest b】</color>signature=s"},
      {[] { DebugLog::TaggedWarning(DebugLog::DepositWarning, "failed", " tail"); },
       engine::LogLevel::WARNING, "<color=yellow>failed</color> tail"},
      {[] { DebugLog::Orange("ConfirmResult: status=2"); }, engine::LogLevel::INFO,
       "<color=orange>ConfirmResult: status=2</color>"},
      {[] { DebugLog::Purple("x"); }, engine::LogLevel::INFO, "<color=purple>x</color>"},
      {[] { DebugLog::Grey(""); }, engine::LogLevel::INFO, "<color=grey></color>"},
      {[] { DebugLog::LogError("plain"); }, engine::LogLevel::ERROR, "plain"},
  };
  for (const LineCase& c : cases) {
    netkit_test::LogCapture log;
    c.write();
    ASSERT_EQ(log.lines.size(), 1u) << c.line;
    EXPECT_EQ(log.lines[0].level, c.level) << c.line;
    EXPECT_EQ(log.lines[0].text, c.line);
  }
}

}  // namespace
