// model::RecordPool: the memory of one record class of the word library (the
// media items and the words, over a kilobyte each and loaded by the tens of
// thousands at start-up), handed out slot by slot from blocks of slots.
// Building a record then costs no search of the general heap, and records
// loaded together sit together.
//
// A load that knows how many records it will build reserves them first: one
// block of that many slots, mapped at once (large enough, on huge pages where
// the system gives them), so a fresh process takes a few page faults for the
// whole load instead of one per page of records.
//
// The pool only holds memory: the maps still own their records, and deleting
// a record runs its destructor as before and gives its slot back. When the
// last record of the class goes (the library's release), the blocks go too.
// A request of any other size (a class derived from the record) is passed to
// the general heap.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace model {

class RecordPool {
 public:
  // Slots of `slotSize` bytes, `slotsPerBlock` to a block.
  RecordPool(size_t slotSize, size_t slotsPerBlock);
  ~RecordPool();
  RecordPool(const RecordPool&) = delete;
  RecordPool& operator=(const RecordPool&) = delete;

  void* Allocate(size_t size);
  // `size` as given to Allocate; null is ignored.
  void Release(void* slot, size_t size);
  // Makes sure `count` more records find a free slot: when fewer are free,
  // one new block of `count` slots, handed out first, so those records lie
  // together (the older free slots serve later records).
  void Reserve(size_t count);

  // The records living in the pool's slots.
  size_t Live() const;

 private:
  struct Block {
    std::byte* data = nullptr;
    size_t bytes = 0;
    bool mapped = false;  // from mmap, else from the general heap
  };

  void AddBlock(size_t slots);
  void FreeBlocks();

  const size_t slotSize_;
  const size_t slotsPerBlock_;
  mutable std::mutex mutex_;
  std::vector<Block> blocks_;
  std::vector<void*> free_;
  size_t live_ = 0;
};

}  // namespace model

// In a record's public part: its memory comes from a pool of its own size
// (defined with the record by RIVO_POOLED_RECORD_DEFINITION); a loader calls
// ReserveRecords with the number of rows it is about to read.
#define RIVO_POOLED_RECORD(Record)                      \
  static void* operator new(std::size_t size);          \
  static void operator delete(void* p, std::size_t size); \
  static void ReserveRecords(std::size_t count)

#define RIVO_POOLED_RECORD_DEFINITION(Record, slotsPerBlock)                               \
  namespace {                                                                              \
  model::RecordPool& Record##Pool() {                                                      \
    /* Never destroyed: a record released during the program's exit still finds it. */     \
    static model::RecordPool* pool = new model::RecordPool(sizeof(Record), slotsPerBlock); \
    return *pool;                                                                          \
  }                                                                                        \
  }                                                                                        \
  void* Record::operator new(std::size_t size) { return Record##Pool().Allocate(size); }   \
  void Record::operator delete(void* p, std::size_t size) { Record##Pool().Release(p, size); } \
  void Record::ReserveRecords(std::size_t count) { Record##Pool().Reserve(count); }
