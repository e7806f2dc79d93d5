#include <gtest/gtest.h>

#include <cstdint>

#include "tests/app/game_test_scene.h"
#include "tests/support/allocation_counter.h"

namespace {

// Once a level is in play and nothing moves, a frame of the whole scene (screens included)
// makes no heap allocation: the UI's walk, the component lookups, the routine and tween lists
// and the frame hooks are all kept from frame to frame.
TEST(FrameAllocations, AFrameAtRestAllocatesNothing) {
  for (int level : {1992, 1500}) {
    SCOPED_TRACE(level);
    game_test::GameScene s({{"Start", 1}, {"CurrentLevel", level}});
    // Past the splash overlay and the level's first animations.
    s.Frames(240);
    const uint64_t before = AllocationCounter::Total();
    s.Frames(600);
    EXPECT_EQ(AllocationCounter::Total() - before, 0u);
  }
}

}  // namespace
