/*
 * Replaces the global new and delete operators so that two atomic counters follow the heap. The
 * new forms go through Allocate or AllocateAligned, which raise both counters, and the delete
 * forms go through Free, which lowers only the live bytes.
 */
#include "tests/support/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static constructors in other sources are counted
// correctly too.
std::atomic<uint64_t> allocations{0};
std::atomic<int64_t> liveBytes{0};

// Counts the usable size, not the requested one, because Free has just the pointer to go by. If 20
// requested bytes occupy a block of 24, both sides use 24 and the balance returns to zero.
void* Counted(void* p) {
  liveBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

void Free(void* p) {
  if (!p) return;
  // The size has to be read before the block is freed.
  liveBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure, while new must return a valid
  // pointer for size 0.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return Counted(p);
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const std::size_t a = static_cast<std::size_t>(align);
  // With alignment 64, a size of 100 is rounded to (100 + 63) / 64 * 64 = 128, and 0 becomes 64.
  if (size == 0) size = a;
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return Counted(p);
  throw std::bad_alloc();
}

}  // namespace

uint64_t AllocationCounter::Total() { return allocations.load(std::memory_order_relaxed); }
int64_t AllocationCounter::LiveBytes() { return liveBytes.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Allocate reports failure by throwing, which must not leave a noexcept function, so it is turned
// into null here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
// Blocks from malloc and aligned_alloc are both released by std::free, so the forms below can
// ignore size and alignment.
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Free(p); }
