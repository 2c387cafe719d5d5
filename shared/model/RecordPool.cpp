// The slots of a record pool. Under the address sanitizer a free slot is
// poisoned, so a record used after its deletion is still caught.
#include "shared/model/RecordPool.h"

#include <sys/mman.h>

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define RIVO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define RIVO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define RIVO_POISON(p, n) static_cast<void>(0)
#define RIVO_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace model {

namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);

size_t RoundUp(size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

// A block this large is mapped on its own, in whole huge pages: a fresh
// process pays a page fault per page it first touches, and the records of a
// large load fill tens of megabytes.
constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

RecordPool::RecordPool(size_t slotSize, size_t slotsPerBlock)
    : slotSize_(RoundUp(slotSize)), slotsPerBlock_(slotsPerBlock > 0 ? slotsPerBlock : 1) {}

RecordPool::~RecordPool() { FreeBlocks(); }

void* RecordPool::Allocate(size_t size) {
  if (RoundUp(size) != slotSize_) return ::operator new(size);
  std::lock_guard<std::mutex> lock(mutex_);
  if (free_.empty()) AddBlock(slotsPerBlock_);
  void* slot = free_.back();
  free_.pop_back();
  ++live_;
  RIVO_UNPOISON(slot, slotSize_);
  return slot;
}

void RecordPool::Release(void* slot, size_t size) {
  if (!slot) return;
  if (RoundUp(size) != slotSize_) {
    ::operator delete(slot);
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  RIVO_POISON(slot, slotSize_);
  free_.push_back(slot);
  if (--live_ == 0) FreeBlocks();
}

size_t RecordPool::Live() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return live_;
}

void RecordPool::Reserve(size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (free_.size() < count) AddBlock(count);
}

// The new block's slots are handed out from its start.
void RecordPool::AddBlock(size_t slots) {
  Block block;
  block.bytes = slotSize_ * slots;
  if (block.bytes >= kHugePage) {
    block.bytes = (block.bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* mapped = mmap(nullptr, block.bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    // Only advice: without huge pages the block is ordinary memory.
    madvise(mapped, block.bytes, MADV_HUGEPAGE);
    block.data = static_cast<std::byte*>(mapped);
    block.mapped = true;
    slots = block.bytes / slotSize_;
  } else {
    block.data = static_cast<std::byte*>(::operator new(block.bytes));
  }
  RIVO_POISON(block.data, block.bytes);
  blocks_.push_back(block);
  free_.reserve(free_.size() + slots);
  for (size_t i = slots; i-- > 0;) free_.push_back(block.data + i * slotSize_);
}

void RecordPool::FreeBlocks() {
  for (const Block& block : blocks_) {
    RIVO_UNPOISON(block.data, block.bytes);
    if (block.mapped)
      munmap(block.data, block.bytes);
    else
      ::operator delete(block.data);
  }
  blocks_.clear();
  free_.clear();
  free_.shrink_to_fit();
}

}  // namespace model
