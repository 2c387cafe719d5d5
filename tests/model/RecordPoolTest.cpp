// The record pool: slots handed out and taken back, the blocks freed with the
// last record, destructors run, a derived record's own size served by the
// general heap, and reserved records lying together in one block.
#include "shared/model/RecordPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <vector>

namespace {

int destroyed = 0;

struct Pooled {
  RIVO_POOLED_RECORD(Pooled);
  virtual ~Pooled() { ++destroyed; }
  char payload[1000] = {};
};

struct Derived : Pooled {
  char more[500] = {};
};

}  // namespace

RIVO_POOLED_RECORD_DEFINITION(Pooled, 4)

namespace {

TEST(RecordPool, SlotsAreDistinctAndTakenBackWithTheirRecords) {
  model::RecordPool pool(1000, 4);
  std::vector<void*> slots;
  for (int i = 0; i < 10; ++i) slots.push_back(pool.Allocate(1000));
  EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
  EXPECT_EQ(pool.Live(), 10u);
  void* last = slots.back();
  pool.Release(last, 1000);
  slots.pop_back();
  EXPECT_EQ(pool.Allocate(1000), last);
  slots.push_back(last);
  // Another size is not the pool's.
  void* other = pool.Allocate(40);
  EXPECT_EQ(pool.Live(), 10u);
  pool.Release(other, 40);
  for (void* slot : slots) pool.Release(slot, 1000);
  EXPECT_EQ(pool.Live(), 0u);
  pool.Release(nullptr, 1000);
  // The pool starts again after its blocks went.
  void* again = pool.Allocate(1000);
  EXPECT_EQ(pool.Live(), 1u);
  pool.Release(again, 1000);
}

// A reserve of a load's records, small (from the heap) or large (mapped on
// its own): that many records lie one after the other, every slot can be
// written, and the pool starts afresh once they are gone.
TEST(RecordPool, ReservedRecordsLieTogetherInOneBlock) {
  for (const size_t count : {size_t{10}, size_t{3000}}) {
    model::RecordPool pool(1000, 4);
    void* before = pool.Allocate(1000);
    pool.Reserve(count);
    std::vector<std::byte*> slots;
    for (size_t i = 0; i < count; ++i) slots.push_back(static_cast<std::byte*>(pool.Allocate(1000)));
    for (size_t i = 1; i < count; ++i) ASSERT_EQ(slots[i] - slots[i - 1], 1008) << count << " at " << i;
    for (std::byte* slot : slots) std::fill(slot, slot + 1000, std::byte{0x5A});
    EXPECT_EQ(pool.Live(), count + 1);
    pool.Reserve(0);
    for (std::byte* slot : slots) pool.Release(slot, 1000);
    pool.Release(before, 1000);
    EXPECT_EQ(pool.Live(), 0u);
    void* again = pool.Allocate(1000);
    std::fill(static_cast<std::byte*>(again), static_cast<std::byte*>(again) + 1000, std::byte{1});
    pool.Release(again, 1000);
  }
}

TEST(RecordPool, DeletingAPooledRecordRunsItsDestructor) {
  destroyed = 0;
  {
    std::vector<std::unique_ptr<Pooled>> records;
    Pooled::ReserveRecords(9);
    for (int i = 0; i < 9; ++i) records.push_back(std::make_unique<Pooled>());
    records.push_back(std::make_unique<Derived>());
    records[3]->payload[999] = 'x';
    EXPECT_EQ(records[3]->payload[999], 'x');
  }
  EXPECT_EQ(destroyed, 10);
}

}  // namespace
