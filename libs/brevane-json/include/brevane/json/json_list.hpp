#pragma once
/// `JsonList<T>`: the item sequence of a JSON array or object, in 16 bytes.
///
/// A vector-like container holding its items in one heap block. A block the
/// parser builds also holds, after the items, the bytes of the items' longer
/// strings, so a parsed container costs one allocation in all. Changing a
/// list's storage moves its items, and moving an item copies a borrowed
/// string out of the old block before the block is freed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

namespace brevane::json {

struct JsonParseAccess;

template <class T>
class JsonList {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  JsonList() noexcept = default;
  JsonList(std::initializer_list<T> items) : JsonList(items.begin(), items.end()) {}
  template <std::input_iterator It>
  JsonList(It first, It last) {
    if constexpr (std::forward_iterator<It>)
      reserve(static_cast<std::size_t>(std::distance(first, last)));
    for (; first != last; ++first) emplace_back(*first);
  }
  JsonList(const JsonList& other) : JsonList(other.begin(), other.end()) {}
  JsonList(JsonList&& other) noexcept
      : items_(std::exchange(other.items_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  JsonList& operator=(const JsonList& other) {
    if (this != &other) *this = JsonList(other);
    return *this;
  }
  JsonList& operator=(JsonList&& other) noexcept {
    if (this != &other) {
      free_all();
      items_ = std::exchange(other.items_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  ~JsonList() { free_all(); }

  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  T* data() noexcept { return items_; }
  const T* data() const noexcept { return items_; }
  T* begin() noexcept { return items_; }
  T* end() noexcept { return items_ + size_; }
  const T* begin() const noexcept { return items_; }
  const T* end() const noexcept { return items_ + size_; }
  const T* cbegin() const noexcept { return items_; }
  const T* cend() const noexcept { return items_ + size_; }
  T& operator[](std::size_t i) noexcept { return items_[i]; }
  const T& operator[](std::size_t i) const noexcept { return items_[i]; }
  T& at(std::size_t i) {
    if (i >= size_) throw std::out_of_range("JsonList::at");
    return items_[i];
  }
  const T& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("JsonList::at");
    return items_[i];
  }
  T& front() noexcept { return items_[0]; }
  const T& front() const noexcept { return items_[0]; }
  T& back() noexcept { return items_[size_ - 1]; }
  const T& back() const noexcept { return items_[size_ - 1]; }

  void reserve(std::size_t count) {
    if (count > capacity_) reallocate(count);
  }
  void shrink_to_fit() {
    if (capacity_ > size_) reallocate(size_);
  }
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }
  void push_back(const T& item) { emplace_back(item); }
  void push_back(T&& item) { emplace_back(std::move(item)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (size_ < capacity_) {
      ::new (static_cast<void*>(items_ + size_)) T(std::forward<Args>(args)...);
      return items_[size_++];
    }
    // The new item is built before the old ones move: `args` may refer to one.
    const std::size_t grown = grown_capacity(size_ + 1);
    T* fresh = allocate(grown, 0);
    try {
      ::new (static_cast<void*>(fresh + size_)) T(std::forward<Args>(args)...);
    } catch (...) {
      ::operator delete(fresh);
      throw;
    }
    move_into(fresh, grown, 1);
    return items_[size_ - 1];
  }
  void pop_back() noexcept {
    std::destroy_at(items_ + size_ - 1);
    --size_;
  }
  void resize(std::size_t count) {
    if (count < size_) {
      std::destroy(begin() + count, end());
      size_ = static_cast<std::uint32_t>(count);
      return;
    }
    reserve(count);
    while (size_ < count) emplace_back();
  }
  T* insert(const T* position, T item) {
    const std::size_t index = static_cast<std::size_t>(position - items_);
    emplace_back(std::move(item));
    std::rotate(begin() + index, end() - 1, end());
    return begin() + index;
  }
  T* erase(const T* position) { return erase(position, position + 1); }
  T* erase(const T* first, const T* last) {
    T* target = begin() + (first - items_);
    T* source = begin() + (last - items_);
    T* kept_end = std::move(source, end(), target);
    std::destroy(kept_end, end());
    size_ = static_cast<std::uint32_t>(kept_end - items_);
    return target;
  }

  friend bool operator==(const JsonList& a, const JsonList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  friend struct JsonParseAccess;

  // A block for `count` items and `extra_bytes` bytes after them.
  static T* allocate(std::size_t count, std::size_t extra_bytes) {
    if (count > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JsonList");
    return static_cast<T*>(::operator new(count * sizeof(T) + extra_bytes));
  }
  static std::size_t grown_capacity(std::size_t needed) {
    return std::max<std::size_t>(4, needed + needed / 2);
  }

  void reallocate(std::size_t count) {
    T* fresh = allocate(count, 0);
    move_into(fresh, count, 0);
  }
  // Moves the items into `fresh` (of `capacity` items, `added` of them
  // already built after the moved ones) and frees the old block.
  void move_into(T* fresh, std::size_t capacity, std::size_t added) {
    std::size_t moved = 0;
    try {
      for (; moved < size_; ++moved)
        ::new (static_cast<void*>(fresh + moved)) T(std::move(items_[moved]));
    } catch (...) {
      std::destroy(fresh, fresh + moved);
      std::destroy(fresh + size_, fresh + size_ + added);
      ::operator delete(fresh);
      throw;
    }
    free_all();
    items_ = fresh;
    size_ = static_cast<std::uint32_t>(moved + added);
    capacity_ = static_cast<std::uint32_t>(capacity);
  }
  void free_all() noexcept {
    std::destroy(begin(), end());
    ::operator delete(items_);
    items_ = nullptr;
    size_ = 0;
    capacity_ = 0;
  }

  T* items_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};

}  // namespace brevane::json
