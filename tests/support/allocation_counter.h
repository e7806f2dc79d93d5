#pragma once
#include <cstdint>

// Counts the heap allocations of the program that links it: it replaces the global operator
// new, so every allocation made through it (the standard library's containers and strings,
// std::function, std::make_shared, ...) is counted. Benchmarks read the count around their
// timed loop and report allocations per iteration; a test may read it around a frame. It also
// keeps the bytes those allocations hold, for benchmarks that watch the heap grow.
class AllocationCounter {
 public:
  // Allocations made by every thread since the program started.
  static uint64_t Total();
  // Bytes of the blocks allocated through it and not yet freed, by every thread (as the C
  // library counts a block: at least its requested size).
  static int64_t LiveBytes();
};
