/*
 * Checks a server clock that adds the real time passed since it was set to a base value given from
 * outside. The base, the reference point and the engine clock are process-wide statics, so the
 * fixture resets them before and after each case. Time moves just when a case advances it, which
 * makes the sums exact.
 */
#include "netkit/kit/server_time_tool.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"

using netkit::ServerTimeTool;

namespace {

class ServerTimeToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    ServerTimeTool::Reset();
  }
  void TearDown() override {
    engine::Time::Reset();
    ServerTimeTool::Reset();
  }
};

TEST_F(ServerTimeToolTest, BeforeTheFirstSetItIsRealTimeSinceStartUp) {
  engine::Time::Advance(2.5f);
  EXPECT_DOUBLE_EQ(ServerTimeTool::ServerTimeSpanSeconds(), 2.5);
}

TEST_F(ServerTimeToolTest, SetIgnoresZeroNegativesAndTheSameValue) {
  // The clock is moved first so that the reference point Set records is 1.0 and not the zero it
  // starts from.
  engine::Time::Advance(1.0f);
  ServerTimeTool::Set(1700000000);
  EXPECT_DOUBLE_EQ(ServerTimeTool::realtimeSinceStartup, 1.0);
  engine::Time::Advance(3.0f);
  struct Case {
    double value;
    const char* why;
  };
  // Had the last value been accepted, the reference would move to 4.0 and the reading fall back
  // from 1700000003 to 1700000000.
  const Case ignored[] = {
      {0, "zero"}, {-5, "negative"}, {-1e9, "large negative"}, {1700000000, "the current base"}};
  for (const auto& c : ignored) {
    ServerTimeTool::Set(c.value);
    EXPECT_DOUBLE_EQ(ServerTimeTool::serverTimeSpanSeconds, 1700000000) << c.why;
    // The reference point stays where the first Set put it: 3 s have passed since.
    EXPECT_DOUBLE_EQ(ServerTimeTool::realtimeSinceStartup, 1.0) << c.why;
    EXPECT_DOUBLE_EQ(ServerTimeTool::ServerTimeSpanSeconds(), 1700000003.0) << c.why;
  }
  // A different value moves the reference to now, so the 3 s counted on the old base are not
  // carried over.
  ServerTimeTool::Set(1700000100);
  EXPECT_DOUBLE_EQ(ServerTimeTool::realtimeSinceStartup, 4.0);
  EXPECT_DOUBLE_EQ(ServerTimeTool::ServerTimeSpanSeconds(), 1700000100.0);
}

TEST_F(ServerTimeToolTest, WholeSecondsRoundHalvesToEven) {
  struct Case {
    double base;
    std::int32_t seconds;
  };
  // Ties need both parities: rounding halves up would give 101 for 100.5 yet still pass 101.5. The
  // .5 values are exact in a double, even at 1.7e9.
  const Case cases[] = {{100.5, 100},
                        {101.5, 102},
                        {100.4, 100},
                        {100.6, 101},
                        {2.5, 2},
                        {3.5, 4},
                        {1700000000.5, 1700000000},
                        {1700000001.5, 1700000002}};
  for (const auto& c : cases) {
    ServerTimeTool::Reset();
    ServerTimeTool::Set(c.base);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), c.seconds) << c.base;
  }
}

TEST_F(ServerTimeToolTest, ClockAdvancesWithRealTimeNotGameTime) {
  ServerTimeTool::Set(1000);
  engine::Time::SetTimeScale(0);
  // With a time scale of 0 these 2 s still count as real time; the 0.5 s below makes 2.5.
  engine::Time::Advance(2.0f);
  engine::Time::AdvanceReal(0.5);
  EXPECT_DOUBLE_EQ(ServerTimeTool::realDeltaTimeSinceStartup(), 2.5);
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1002);  // 1002.5 to even
  engine::Time::SetTimeScale(1);
}

TEST_F(ServerTimeToolTest, PastTheInt32RangeItSaturates) {
  // The base is 2 to the 32nd, whose low 32 bits are zero, so a wrapping conversion would give 0.
  ServerTimeTool::Set(4294967296.0);
  EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 2147483647);
}

TEST_F(ServerTimeToolTest, RoundHalfEvenTable) {
  // For -0.5 a result of negative zero also passes, as it compares equal to 0.
  const std::pair<double, double> cases[] = {{0.5, 0},  {1.5, 2},  {-0.5, 0}, {-1.5, -2},
                                             {2.49, 2}, {2.51, 3}, {7, 7}};
  for (const auto& [in, out] : cases) EXPECT_EQ(netkit::RoundHalfEven(in), out) << in;
}

TEST_F(ServerTimeToolTest, LoginPairIsSetUnconditionally) {
  ServerTimeTool::SetLogin(-3);
  EXPECT_DOUBLE_EQ(ServerTimeTool::ServerLoginTimeSpanSeconds(), -3);
}

}  // namespace
