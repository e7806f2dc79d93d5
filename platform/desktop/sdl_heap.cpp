#include "platform/desktop/sdl_heap.h"

#include <SDL.h>

#include <mutex>

namespace engine {
namespace {

constexpr size_t kKeepBytes = size_t{1} << 20;
constexpr size_t kLargestKept = size_t{512} << 10;

// Never destroyed: SDL may free blocks up to the program's very end.
BlockPool& Pool() {
  static BlockPool* pool = new BlockPool(kKeepBytes, kLargestKept);
  return *pool;
}

void* Malloc(size_t size) { return Pool().Allocate(size); }
void* Calloc(size_t n, size_t size) { return Pool().AllocateZeroed(n, size); }
void* Realloc(void* block, size_t size) { return Pool().Reallocate(block, size); }
void Free(void* block) { Pool().Free(block); }

std::mutex installing;
bool installed = false;

}  // namespace

bool SdlHeap::Install() {
  std::lock_guard<std::mutex> lock(installing);
  if (installed) return true;
  // A block SDL took from the system heap would come back to the pool, which could not take it.
  if (SDL_GetNumAllocations() != 0) return false;
  Pool();
  installed = SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) == 0;
  return installed;
}

BlockPool::Counts SdlHeap::counts() {
  {
    std::lock_guard<std::mutex> lock(installing);
    if (!installed) return {};
  }
  return Pool().counts();
}

}  // namespace engine
