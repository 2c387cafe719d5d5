// Mapping and unmapping of large blocks with the huge-page advice.
#include "platform/LargeMemory.h"

#include <sys/mman.h>

#include <new>

namespace platform {

namespace {

size_t WholeHugePages(size_t bytes) { return (bytes + kLargeBlock - 1) / kLargeBlock * kLargeBlock; }

}  // namespace

void* MapLargeBlock(size_t& bytes) {
  bytes = WholeHugePages(bytes);
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void UnmapLargeBlock(void* block, size_t bytes) {
  if (block) munmap(block, WholeHugePages(bytes));
}

}  // namespace platform
