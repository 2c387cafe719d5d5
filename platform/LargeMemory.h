// Memory for the few large blocks a process fills at once (the pictures of a
// skin, the records of the library's load): mapped on its own in whole huge
// pages, with the advice that the system back it by them. On this system's
// virtual machines a first touch of a page costs tens of microseconds, so a
// block of megabytes in 4 KiB pages costs more to fault in than to fill;
// in 2 MiB pages it takes a few faults.
// Supports: any size (a block below kLargeBlock is the caller's to take from
// the general heap; LargeBlockAllocator does that for a container); the
// advice is only advice, and without huge pages the block is ordinary
// memory. Leaves out: reuse of freed blocks (each goes back to the system at
// once).
#pragma once

#include <cstddef>
#include <new>

#include "platform/Api.h"

namespace platform {

// The size from which a block is worth a mapping of its own.
inline constexpr size_t kLargeBlock = size_t{2} << 20;

// A zeroed block of at least `bytes`, whose mapped size (a whole number of
// huge pages) `bytes` becomes; raises std::bad_alloc when the system has none.
RIVO_API void* MapLargeBlock(size_t& bytes);
// `bytes` as asked of MapLargeBlock or as it gave it.
RIVO_API void UnmapLargeBlock(void* block, size_t bytes);

// A container's allocator that maps the large blocks and takes the others
// from the general heap (a picture's pixels).
template <class T>
struct LargeBlockAllocator {
  using value_type = T;
  LargeBlockAllocator() = default;
  template <class U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) {}

  T* allocate(size_t count) {
    size_t bytes = count * sizeof(T);
    if (bytes < kLargeBlock) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(MapLargeBlock(bytes));
  }
  void deallocate(T* block, size_t count) {
    size_t bytes = count * sizeof(T);
    if (bytes < kLargeBlock) {
      ::operator delete(block);
      return;
    }
    UnmapLargeBlock(block, bytes);
  }
  template <class U>
  bool operator==(const LargeBlockAllocator<U>&) const {
    return true;
  }
};

}  // namespace platform
