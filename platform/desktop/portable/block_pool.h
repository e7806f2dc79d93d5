#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace engine {

// A heap in front of the system's that keeps blocks given back and hands them out again, for a
// library that asks for and frees the same few sizes over and over (a frame's temporary
// pictures): in steady state such a caller reaches the system heap no time.
//
// Requests are rounded up to a size class (16 bytes apart up to 256, then four classes to each
// doubling), so that sizes that vary a little from one frame to the next share blocks. A block
// given back is kept for its class while the kept blocks stay within `keepBytes` in all, making
// room by letting go of the classes asked for longest ago. A request whose class would hold
// more than `largestKept` is taken from the system heap as it is (not rounded up) and goes back
// to it at once. Blocks carry a header of 16 bytes and keep the system heap's alignment (16);
// every block must come from this pool and go back to it. Safe to use from several threads.
class BlockPool {
 public:
  BlockPool(size_t keepBytes, size_t largestKept);
  ~BlockPool();
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  // As malloc, calloc, realloc and free (a request of 0 bytes gets a block of its own; null
  // when the system heap has no room or n * size overflows).
  void* Allocate(size_t size);
  void* AllocateZeroed(size_t n, size_t size);
  void* Reallocate(void* block, size_t size);
  void Free(void* block);

  struct Counts {
    uint64_t requests = 0;  // blocks asked for (a realloc that must move counts once)
    uint64_t fromHeap = 0;  // of them, taken from the system heap
    size_t keptBytes = 0;   // held in kept blocks now
  };
  Counts counts() const;

 private:
  static constexpr size_t kClasses = 16 + 4 * 58;
  struct FreeBlock {
    FreeBlock* next;
  };
  // The class of a request, and the bytes a block of it holds.
  static size_t ClassOf(size_t size);
  static size_t CapacityOf(size_t klass);

  const size_t keepBytes_, largestKept_;
  mutable std::mutex mutex_;
  FreeBlock* kept_[kClasses] = {};
  uint64_t lastAsked_[kClasses] = {};  // the request that last asked for each class
  Counts counts_;
};

}  // namespace engine
