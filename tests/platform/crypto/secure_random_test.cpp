/*
 * Checks random bytes and random integers by properties that hold for every draw, since no exact
 * value can be expected. Integers come from a half-open range: min can appear, max cannot.
 */
#include "platform/crypto/secure_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using engine::crypto::RandomBytes;
using engine::crypto::SecureRandomInt;

namespace {

TEST(SecureRandom, BytesHaveTheAskedLengthAndDiffer) {
  auto a = RandomBytes(16), b = RandomBytes(16);
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(a.value().size(), 16u);
  // Two equal draws of 16 random bytes have a chance of 1 in 2^128.
  EXPECT_NE(a.value(), b.value());
  EXPECT_TRUE(RandomBytes(0).ok());
}

TEST(SecureRandom, IntsStayInTheirRange) {
  struct Case {
    int min, max;
  };
  // The last range can give just INT_MAX - 1, and the one before it is wider than an int can
  // count.
  const Case cases[] = {{10000, 50000},     {100000, 999999},      {0, 36}, {0, 1}, {-5, 5},
                        {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
  for (const auto& c : cases) {
    for (int i = 0; i < 2000; ++i) {
      auto r = SecureRandomInt(c.min, c.max);
      ASSERT_TRUE(r.ok());
      EXPECT_GE(r.value(), c.min);
      EXPECT_LT(r.value(), c.max);
    }
  }
}

TEST(SecureRandom, EmptyRangeGivesMin) {
  EXPECT_EQ(SecureRandomInt(5, 5).value(), 5);
  EXPECT_EQ(SecureRandomInt(9, 3).value(), 9);
}

TEST(SecureRandom, SmallRangeReachesEveryValue) {
  std::set<int> seen;
  // A given value is missed by all 2000 draws with chance (35/36)^2000, about 10^-25.
  for (int i = 0; i < 2000; ++i) seen.insert(SecureRandomInt(0, 36).value());
  EXPECT_EQ(seen.size(), 36u);
}

}  // namespace
