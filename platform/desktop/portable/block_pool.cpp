#include "platform/desktop/portable/block_pool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// In front of every block: its class and what it holds (the header keeps the heap's 16-byte
// alignment).
struct alignas(16) Header {
  size_t klass;
  size_t capacity;
};

// The class of a block too large to keep: taken and given back as asked, not rounded up.
constexpr size_t kNotKept = SIZE_MAX;
static_assert(sizeof(Header) == 16);

// Requests past this are refused rather than rounded up past what a size can hold.
constexpr size_t kLargestRequest = size_t{1} << 60;

Header* HeaderOf(void* block) { return static_cast<Header*>(block) - 1; }

}  // namespace

BlockPool::BlockPool(size_t keepBytes, size_t largestKept)
    : keepBytes_(keepBytes), largestKept_(largestKept) {}

BlockPool::~BlockPool() {
  for (FreeBlock*& head : kept_) {
    while (head) {
      FreeBlock* next = head->next;
      std::free(HeaderOf(head));
      head = next;
    }
  }
}

size_t BlockPool::ClassOf(size_t size) {
  if (size <= 256) return (std::max<size_t>(size, 1) + 15) / 16 - 1;
  // 2^e < size <= 2^(e+1), in four steps of 2^(e-2).
  const int e = std::bit_width(size - 1) - 1;
  const size_t low = size_t{1} << e, step = low >> 2;
  const size_t k = (size - low + step - 1) / step;  // 1..4
  return 16 + 4 * static_cast<size_t>(e - 8) + (k - 1);
}

size_t BlockPool::CapacityOf(size_t klass) {
  if (klass < 16) return 16 * (klass + 1);
  const int e = 8 + static_cast<int>((klass - 16) / 4);
  const size_t k = (klass - 16) % 4 + 1;
  return (size_t{1} << e) + k * ((size_t{1} << e) >> 2);
}

void* BlockPool::Allocate(size_t size) {
  if (size > kLargestRequest) return nullptr;
  size_t klass = ClassOf(size), capacity = CapacityOf(klass);
  if (capacity > largestKept_ || capacity > keepBytes_) klass = kNotKept, capacity = size;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_.requests;
    if (klass == kNotKept) {
      ++counts_.fromHeap;
    } else if (FreeBlock* block = kept_[klass]) {
      lastAsked_[klass] = counts_.requests;
      kept_[klass] = block->next;
      counts_.keptBytes -= capacity;
      return block;
    } else {
      lastAsked_[klass] = counts_.requests;
      ++counts_.fromHeap;
    }
  }
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + capacity));
  if (!header) return nullptr;
  header->klass = klass;
  header->capacity = capacity;
  return header + 1;
}

void* BlockPool::AllocateZeroed(size_t n, size_t size) {
  if (size != 0 && n > kLargestRequest / size) return nullptr;
  void* block = Allocate(n * size);
  if (block) std::memset(block, 0, n * size);
  return block;
}

void* BlockPool::Reallocate(void* block, size_t size) {
  if (!block) return Allocate(size);
  const size_t had = HeaderOf(block)->capacity;
  if (size <= had) return block;
  void* moved = Allocate(size);
  if (!moved) return nullptr;
  std::memcpy(moved, block, had);
  Free(block);
  return moved;
}

void BlockPool::Free(void* block) {
  if (!block) return;
  Header* header = HeaderOf(block);
  const size_t klass = header->klass, bytes = header->capacity;
  if (klass != kNotKept) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Room is made by letting go of the blocks of the classes asked for longest ago (ones a
    // caller no longer asks for), never of a class asked for since this one.
    while (counts_.keptBytes + bytes > keepBytes_) {
      size_t oldest = kClasses;
      for (size_t c = 0; c < kClasses; ++c) {
        if (kept_[c] && (oldest == kClasses || lastAsked_[c] < lastAsked_[oldest])) oldest = c;
      }
      if (oldest == kClasses || lastAsked_[oldest] >= lastAsked_[klass]) break;
      FreeBlock* gone = kept_[oldest];
      kept_[oldest] = gone->next;
      counts_.keptBytes -= CapacityOf(oldest);
      std::free(HeaderOf(gone));
    }
    if (counts_.keptBytes + bytes <= keepBytes_) {
      auto* kept = static_cast<FreeBlock*>(block);
      kept->next = kept_[klass];
      kept_[klass] = kept;
      counts_.keptBytes += bytes;
      return;
    }
  }
  std::free(header);
}

BlockPool::Counts BlockPool::counts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return counts_;
}

}  // namespace engine
