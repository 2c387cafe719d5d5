// The system's small growable array: a data pointer, a count and a
// capacity. Appending to a full array adds room for 5 more; new slots are
// value-initialised. It never owns what its elements point to: emptying it
// resets the used slots, and whoever filled them frees what they hold.
#pragma once

#include <algorithm>
#include <memory>

template <typename T>
class MyArray {
 public:
  MyArray() = default;
  MyArray(const MyArray&) = delete;
  MyArray& operator=(const MyArray&) = delete;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  T& operator[](int i) { return data_[static_cast<size_t>(i)]; }
  const T& operator[](int i) const { return data_[static_cast<size_t>(i)]; }

  // Appends a fresh slot and returns it.
  T& Append() {
    if (count_ == capacity_) SetCapacity(capacity_ + 5);
    return data_[static_cast<size_t>(count_++)];
  }
  // Keeps the first min(count, n) elements; 0 or less frees the storage.
  void SetCapacity(int n) {
    if (n <= 0) {
      data_.reset();
      count_ = capacity_ = 0;
      return;
    }
    std::unique_ptr<T[]> grown(new T[static_cast<size_t>(n)]());
    count_ = std::min(count_, n);
    std::copy(data_.get(), data_.get() + count_, grown.get());
    data_ = std::move(grown);
    capacity_ = n;
  }
  void Empty() {
    std::fill(data_.get(), data_.get() + count_, T{});
    count_ = 0;
  }

 private:
  std::unique_ptr<T[]> data_;
  int count_ = 0;
  int capacity_ = 0;
};
