// The slots of a record pool. Under the address sanitizer a free slot is
// poisoned, so a record used after its deletion is still caught.
#include "shared/model/RecordPool.h"

#include <new>

#include "platform/LargeMemory.h"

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
  // The records of a large load fill megabytes: a block of their own,
  // faulted in by huge pages.
  if (block.bytes >= platform::kLargeBlock) {
    block.data = static_cast<std::byte*>(platform::MapLargeBlock(block.bytes));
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
      platform::UnmapLargeBlock(block.data, block.bytes);
    else
      ::operator delete(block.data);
  }
  blocks_.clear();
  free_.clear();
  free_.shrink_to_fit();
}

}  // namespace model
