#pragma once
#include "platform/desktop/portable/block_pool.h"

namespace engine {

// SDL's heap: SDL's own allocations (the software renderer's temporary pictures of each blended
// triangle and each turned copy, made and freed every frame) go through one BlockPool, which
// keeps what a frame gives back for the next (at most 1 MiB, blocks of up to 512 KiB), so that a
// frame in steady state takes nothing from the system heap.
class SdlHeap {
 public:
  // Makes SDL allocate through the pool from now on. Only while SDL holds no block of the
  // system heap (before SDL_Init and every other SDL call that allocates): true when SDL uses
  // the pool (also when it already did), false when it was too late.
  static bool Install();
  // What SDL asked of the pool so far (zero until installed).
  static BlockPool::Counts counts();
};

}  // namespace engine
