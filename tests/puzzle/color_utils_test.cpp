#include "puzzle/color_utils.h"

#include <gtest/gtest.h>

using engine::Color;

namespace {

struct EqualityCase {
  const char* what;
  Color a;
  Color b;
  bool equal;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.what; }

class ColorsEqualTest : public testing::TestWithParam<EqualityCase> {};

TEST_P(ColorsEqualTest, FollowsTheSquaredDistanceRule) {
  const EqualityCase& c = GetParam();
  EXPECT_EQ(ColorsEqual(c.a, c.b), c.equal) << c.what;
  EXPECT_EQ(ColorsEqual(c.b, c.a), c.equal) << c.what << " (swapped)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorsEqualTest,
    testing::Values(
        EqualityCase{"identical", {0.2f, 0.4f, 0.6f, 1}, {0.2f, 0.4f, 0.6f, 1}, true},
        EqualityCase{"1e-6 apart in red", {0.5f, 0.5f, 0.5f, 1}, {0.500001f, 0.5f, 0.5f, 1}, true},
        EqualityCase{"0.001 apart in green", {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.501f, 0.5f, 1}, false},
        EqualityCase{"only alpha differs", {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 0.99f}, false},
        // 9e-6 squared is 8.1e-11, just inside; 1.2e-5 squared is 1.44e-10, just outside.
        EqualityCase{"inside the tolerance", {0, 0, 0, 1}, {0, 0, 9e-6f, 1}, true},
        EqualityCase{"outside the tolerance", {0, 0, 0, 1}, {0, 0, 1.2e-5f, 1}, false},
        // Small differences in several components add up.
        EqualityCase{
            "spread over four components", {0, 0, 0, 0}, {6e-6f, 6e-6f, 6e-6f, 6e-6f}, false}));

}  // namespace
