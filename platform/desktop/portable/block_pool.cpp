#include "platform/desktop/portable/block_pool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// In front of every block: its class (the header keeps the heap's 16-byte alignment).
struct alignas(16) Header {
  size_t klass;
};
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
  const size_t klass = ClassOf(size);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_.requests;
    if (FreeBlock* block = kept_[klass]) {
      kept_[klass] = block->next;
      counts_.keptBytes -= CapacityOf(klass);
      return block;
    }
    ++counts_.fromHeap;
  }
  auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + CapacityOf(klass)));
  if (!header) return nullptr;
  header->klass = klass;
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
  const size_t had = CapacityOf(HeaderOf(block)->klass);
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
  const size_t klass = header->klass, bytes = CapacityOf(klass);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (bytes <= largestKept_ && counts_.keptBytes + bytes <= keepBytes_) {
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
