#include "netkit/kit/interval_time.h"

#include <gtest/gtest.h>

#include "netkit/kit/high_interval_time.h"
#include "netkit/kit/interval_random_time.h"
#include "platform/core/time.h"

using netkit::IntervalTime;

namespace {

// Moves game time to `t` seconds (from a reset clock, forward only).
void AdvanceTo(double t) { engine::Time::Advance(static_cast<float>(t - engine::Time::time())); }

class IntervalTimeTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Time::Reset(); }
  void TearDown() override { engine::Time::Reset(); }
};

TEST_F(IntervalTimeTest, FiresOnlyStrictlyAfterTheInterval) {
  AdvanceTo(10.0);
  IntervalTime timer(1.0f);
  EXPECT_FLOAT_EQ(timer.nextTime, 11.0f);
  struct Read {
    double at;
    bool fires;
    float nextAfter;
  };
  const Read reads[] = {
      {10.5, false, 11.0f},   {11.0, false, 11.0f},  // equal is not past
      {11.02, true, 12.02f},  {11.5, false, 12.02f},
      {12.02, false, 12.02f}, {15.0, true, 16.0f},  // late: fires once, no catching up
      {15.5, false, 16.0f},
  };
  for (const auto& r : reads) {
    AdvanceTo(r.at);
    EXPECT_EQ(timer.IsNextTime(), r.fires) << r.at;
    EXPECT_NEAR(timer.nextTime, r.nextAfter, 1e-4) << r.at;
  }
}

TEST_F(IntervalTimeTest, StartIntervalDelaysOnlyTheFirstFiring) {
  AdvanceTo(2.0);
  IntervalTime timer(0.25f, 1.0f);
  EXPECT_FLOAT_EQ(timer.nextTime, 2.25f);
  AdvanceTo(2.3);
  EXPECT_TRUE(timer.IsNextTime());
  EXPECT_NEAR(timer.nextTime, 3.3f, 1e-4);
}

TEST_F(IntervalTimeTest, ForceNextTimeFiresTheNextReadAndRestartsThePeriod) {
  AdvanceTo(5.0);
  IntervalTime timer(1.0f);
  timer.ForceNextTime();
  EXPECT_FLOAT_EQ(timer.nextTime, 0.0f);
  AdvanceTo(5.1);
  EXPECT_TRUE(timer.IsNextTime());
  EXPECT_NEAR(timer.nextTime, 6.1f, 1e-4);
  EXPECT_FALSE(timer.IsNextTime());
}

TEST_F(IntervalTimeTest, HighIntervalStaysOnItsGrid) {
  AdvanceTo(1.0);
  netkit::HighIntervalTime timer(1.0f);
  EXPECT_TRUE(timer.IsNextTime());  // nextTime starts at 0
  // d = 1.0 - 0 = 1.0, so the next firing is at 1.0 + 1.0 - 1.0 = 1.0.
  EXPECT_NEAR(timer.nextTime, 1.0f, 1e-5);
  AdvanceTo(1.25);
  EXPECT_TRUE(timer.IsNextTime());  // late by 0.25: the next one comes 0.75 later
  EXPECT_NEAR(timer.nextTime, 2.0f, 1e-5);
  AdvanceTo(1.9);
  EXPECT_FALSE(timer.IsNextTime());
  AdvanceTo(2.0);
  EXPECT_TRUE(timer.IsNextTime());  // d >= 0 fires on the grid point itself
  EXPECT_NEAR(timer.nextTime, 3.0f, 1e-5);
}

TEST_F(IntervalTimeTest, RandomIntervalDrawsWithinItsBounds) {
  AdvanceTo(1.0);
  netkit::IntervalRandomTime timer(2.0f, 3.0f);
  EXPECT_FLOAT_EQ(timer.x(), 2.0f);
  EXPECT_FLOAT_EQ(timer.y(), 3.0f);
  timer.RandomNextTime();
  EXPECT_GE(timer.nextTime, 3.0f);
  EXPECT_LE(timer.nextTime, 4.0f);
  EXPECT_FALSE(timer.IsNextTime());
  EXPECT_FALSE(timer.IsAutoNextTime());
  AdvanceTo(4.5);
  EXPECT_TRUE(timer.IsNextTime());
  EXPECT_TRUE(timer.IsNextTime());  // testing changes nothing
  EXPECT_TRUE(timer.IsAutoNextTime());
  EXPECT_GE(timer.nextTime, 6.5f);
  EXPECT_LE(timer.nextTime, 7.5f);
}

}  // namespace
