#pragma once
/// `OptionalBox<T>`: an optional value kept out of line, one pointer wide.
///
/// For a part of a record that is seldom set but large when it is (an
/// omitted scene, a picture): an empty box costs eight bytes where a
/// `std::optional<T>` would cost the whole `T` in every record. It reads and
/// assigns like `std::optional` (`if (box)`, `*box`, `box->`, `box = value`,
/// `box = std::nullopt`, `reset`, `emplace`) and copies deeply, so a record
/// holding it stays a plain value.

#include <memory>
#include <optional>
#include <utility>

namespace brevane::core {

template <typename T>
class OptionalBox {
 public:
  using value_type = T;

  OptionalBox() noexcept = default;
  OptionalBox(std::nullopt_t) noexcept {}
  OptionalBox(T value) : value_(std::make_unique<T>(std::move(value))) {}
  OptionalBox(const OptionalBox& other)
      : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  OptionalBox(OptionalBox&&) noexcept = default;

  OptionalBox& operator=(const OptionalBox& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  OptionalBox& operator=(OptionalBox&&) noexcept = default;
  OptionalBox& operator=(std::nullopt_t) noexcept {
    value_.reset();
    return *this;
  }

  template <typename... Args>
  T& emplace(Args&&... args) {
    value_ = std::make_unique<T>(std::forward<Args>(args)...);
    return *value_;
  }
  void reset() noexcept { value_.reset(); }

  bool has_value() const noexcept { return value_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }

  /// The value, which must be there (as with `std::optional`).
  T& operator*() noexcept { return *value_; }
  const T& operator*() const noexcept { return *value_; }
  T* operator->() noexcept { return value_.get(); }
  const T* operator->() const noexcept { return value_.get(); }
  /// The value, or `std::bad_optional_access` when there is none.
  T& value() {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }
  const T& value() const {
    if (!value_) throw std::bad_optional_access();
    return *value_;
  }

  /// Equal when both are empty or both hold equal values.
  friend bool operator==(const OptionalBox& a, const OptionalBox& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return *a == *b;
  }
  friend bool operator==(const OptionalBox& box, std::nullopt_t) noexcept { return !box; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace brevane::core
