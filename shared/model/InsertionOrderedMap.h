// InsertionOrderedMap: a hash map that walks its entries in the order they
// were entered. The selection keeps maps keyed by pointers (words, cells);
// walking a plain hash map of pointers would follow the addresses, which
// change from run to run, and the patient would see that order (the word
// drawer's tie rule reads it). Copies keep the order too.
//
// Lookup, insertion and removal are constant time; an entry that is removed
// and entered again goes to the end.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <tuple>
#include <unordered_map>
#include <utility>

template <class Key, class Value, class Hash = std::hash<Key>>
class InsertionOrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<const Key, Value>;
  using iterator = typename std::list<value_type>::iterator;
  using const_iterator = typename std::list<value_type>::const_iterator;

  InsertionOrderedMap() = default;
  InsertionOrderedMap(const InsertionOrderedMap& other) : entries_(other.entries_) { Reindex(); }
  InsertionOrderedMap(InsertionOrderedMap&& other) noexcept = default;
  InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
    if (this != &other) *this = InsertionOrderedMap(other);
    return *this;
  }
  InsertionOrderedMap& operator=(InsertionOrderedMap&& other) noexcept = default;
  ~InsertionOrderedMap() = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  iterator find(const Key& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : it->second;
  }
  const_iterator find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : const_iterator(it->second);
  }
  bool contains(const Key& key) const { return index_.contains(key); }
  size_t count(const Key& key) const { return index_.count(key); }

  // The value of the key; a missing key is entered at the end with Value{}.
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  // Enters the key at the end unless it is present; a present entry is kept.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
    auto it = index_.find(key);
    if (it != index_.end()) return {it->second, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    iterator added = std::prev(entries_.end());
    index_.emplace(key, added);
    return {added, true};
  }

  size_t erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    entries_.erase(it->second);
    index_.erase(it);
    return 1;
  }
  iterator erase(iterator position) {
    index_.erase(position->first);
    return entries_.erase(position);
  }

  void clear() {
    index_.clear();
    entries_.clear();
  }

  // Equal when both hold the same entries in the same order.
  friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  void Reindex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
  }

  std::list<value_type> entries_;
  std::unordered_map<Key, iterator, Hash> index_;
};
