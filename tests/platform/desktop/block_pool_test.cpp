#include "platform/desktop/portable/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::BlockPool;

constexpr size_t kMiB = size_t{1} << 20;

bool Aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % 16 == 0; }

// A block given back is handed out again for a request of its size class, and only then: sizes
// a little apart share a block, sizes across a class's edge do not. Every block holds what was
// asked (all of it is written) at the heap's alignment.
TEST(BlockPool, HandsOutAKeptBlockForRequestsOfItsClassOnly) {
  struct Case {
    size_t first, second;
    bool shared;
  };
  const Case cases[] = {{0, 16, true},          {1, 16, true},          {16, 17, false},
                        {250, 256, true},       {256, 257, false},      {257, 320, true},
                        {320, 321, false},      {1000, 1024, true},     {1024, 1025, false},
                        {131976, 160000, true}, {183816, 190000, true}, {160000, 183816, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " then " << c.second);
    BlockPool pool(4 * kMiB, 2 * kMiB);
    void* a = pool.Allocate(c.first);
    ASSERT_TRUE(a && Aligned(a));
    std::memset(a, 0xAB, c.first);
    pool.Free(a);
    void* b = pool.Allocate(c.second);
    ASSERT_TRUE(b && Aligned(b));
    std::memset(b, 0xCD, c.second);
    EXPECT_EQ(a == b, c.shared);
    EXPECT_EQ(pool.counts().fromHeap, c.shared ? 1u : 2u);
    EXPECT_EQ(pool.counts().requests, 2u);
    pool.Free(b);
  }
}

// Frames that make and free the same temporary blocks (sizes varying a little from one to the
// next, some held at once) reach the system heap only in the first.
TEST(BlockPool, FramesInSteadyStateTakeNothingFromTheHeap) {
  BlockPool pool(4 * kMiB, 2 * kMiB);
  uint64_t afterFirst = 0;
  for (int frame = 0; frame < 50; ++frame) {
    std::vector<void*> held;
    for (int i = 0; i < 24; ++i) {
      void* t = pool.AllocateZeroed(1, 96);
      void* p = pool.Allocate(280 + (frame + i) % 16);
      held.push_back(pool.Allocate(16));
      pool.Free(p);
      pool.Free(t);
    }
    void* turned = pool.Allocate(140000 + 700 * (frame % 20));
    for (void* h : held) pool.Free(h);
    pool.Free(turned);
    if (frame == 0) afterFirst = pool.counts().fromHeap;
  }
  EXPECT_EQ(pool.counts().fromHeap, afterFirst);
  EXPECT_EQ(pool.counts().requests, 50u * (24 * 3 + 1));
}

// What is kept stays within its bounds: blocks past the largest kept go back at once, and once
// the kept bytes reach their limit further blocks do too.
TEST(BlockPool, KeepsNoMoreThanItsBounds) {
  BlockPool pool(1 * kMiB, 256 * 1024);
  void* big = pool.Allocate(300 * 1024);
  pool.Free(big);
  EXPECT_EQ(pool.counts().keptBytes, 0u);
  std::vector<void*> blocks;
  for (int i = 0; i < 12; ++i) blocks.push_back(pool.Allocate(200 * 1024));
  for (void* b : blocks) {
    pool.Free(b);
    EXPECT_LE(pool.counts().keptBytes, 1 * kMiB);
  }
  EXPECT_GT(pool.counts().keptBytes, 1 * kMiB - 256 * 1024);
  // Only the kept ones come back without the heap.
  const uint64_t before = pool.counts().fromHeap;
  blocks.clear();
  for (int i = 0; i < 12; ++i) blocks.push_back(pool.Allocate(200 * 1024));
  // (Four blocks of 224 KiB, the class of 200 KiB, fit in 1 MiB.)
  EXPECT_EQ(pool.counts().fromHeap - before, 12u - 4u);
  EXPECT_EQ(pool.counts().keptBytes, 0u);
  for (void* b : blocks) pool.Free(b);
}

// A full pool lets go of the blocks of a class no longer asked for (sizes of a start-up) to keep
// those of the one in use (a frame's), and never the other way round.
TEST(BlockPool, MakesRoomForTheClassInUse) {
  BlockPool pool(1 * kMiB, 512 * 1024);
  std::vector<void*> old;
  for (int i = 0; i < 4; ++i) old.push_back(pool.Allocate(200 * 1024));  // 224 KiB each
  for (void* b : old) pool.Free(b);
  const size_t full = pool.counts().keptBytes;
  // A frame's block of another class, made and freed over and over: kept from the first.
  for (int frame = 0; frame < 10; ++frame) pool.Free(pool.Allocate(300 * 1024));
  EXPECT_EQ(pool.counts().fromHeap, 5u);
  EXPECT_LE(pool.counts().keptBytes, 1 * kMiB);
  EXPECT_LT(pool.counts().keptBytes - 320 * 1024, full);
  // Blocks asked for before the frame's last one and given back after it do not push it out.
  std::vector<void*> held;
  for (int i = 0; i < 4; ++i) held.push_back(pool.Allocate(200 * 1024));
  pool.Free(pool.Allocate(300 * 1024));
  const uint64_t before = pool.counts().fromHeap;
  for (void* b : held) pool.Free(b);
  EXPECT_LE(pool.counts().keptBytes, 1 * kMiB);
  pool.Free(pool.Allocate(300 * 1024));
  EXPECT_EQ(pool.counts().fromHeap, before);
}

// realloc and calloc as the C library's: the contents move with a block that grows, a block
// that shrinks stays, a zeroed block is zero even when it was kept dirty, and a size that
// overflows is refused.
TEST(BlockPool, ReallocatesAndZeroesAsTheCLibraryDoes) {
  BlockPool pool(4 * kMiB, 2 * kMiB);
  auto* p = static_cast<unsigned char*>(pool.Reallocate(nullptr, 100));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) p[i] = static_cast<unsigned char>(i);
  EXPECT_EQ(pool.Reallocate(p, 40), p);
  auto* q = static_cast<unsigned char*>(pool.Reallocate(p, 5000));
  ASSERT_NE(q, nullptr);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(q[i], i);
  // Past the largest kept: taken as asked and given back at once.
  auto* large = static_cast<unsigned char*>(pool.Reallocate(q, 3 * kMiB));
  ASSERT_NE(large, nullptr);
  for (int i = 0; i < 40; ++i) ASSERT_EQ(large[i], i);
  std::memset(large, 0x5A, 3 * kMiB);
  EXPECT_EQ(pool.Reallocate(large, 5000), large);
  q = static_cast<unsigned char*>(pool.Reallocate(large, 5000 + 3 * kMiB));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q[3 * kMiB - 1], 0x5A);
  const size_t kept = pool.counts().keptBytes;
  pool.Free(q);
  EXPECT_EQ(pool.counts().keptBytes, kept);
  q = static_cast<unsigned char*>(pool.Allocate(5000));
  std::memset(q, 0xFF, 5000);
  pool.Free(q);
  auto* z = static_cast<unsigned char*>(pool.AllocateZeroed(10, 500));
  ASSERT_EQ(static_cast<void*>(z), static_cast<void*>(q));  // the dirty block, kept
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(z[i], 0);
  pool.Free(z);
  EXPECT_EQ(pool.AllocateZeroed(SIZE_MAX / 2, 4), nullptr);
  EXPECT_EQ(pool.Allocate(SIZE_MAX - 8), nullptr);
  pool.Free(nullptr);
  // Two requests of nothing are two blocks.
  void* e1 = pool.Allocate(0);
  void* e2 = pool.Allocate(0);
  EXPECT_NE(e1, e2);
  pool.Free(e1);
  pool.Free(e2);
}

}  // namespace
