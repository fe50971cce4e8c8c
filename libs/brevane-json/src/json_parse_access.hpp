#pragma once
// How the JSON parser reaches into `JsonString` and `JsonList` to build a
// tree with one block per container.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "brevane/json/json_list.hpp"
#include "brevane/json/json_string.hpp"

namespace brevane::json {

// The parser's hold on the storage of strings and lists. Until its container
// closes, a longer string is pending: its size and its offset into the input
// (when it has no escape) or into the parser's scratch text. Closing the
// container copies those bytes into the container's block and lends them.
struct JsonParseAccess {
  static bool is_pending(const JsonString& text) { return text.tag() == JsonString::pending; }
  static void set_pending(JsonString& text, std::size_t offset, std::size_t size, bool in_input) {
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("JsonString");
    const std::uint64_t offset64 = offset;
    const auto size32 = static_cast<std::uint32_t>(size);
    std::memcpy(text.bytes_, &offset64, sizeof offset64);
    std::memcpy(text.bytes_ + 8, &size32, sizeof size32);
    text.bytes_[12] = in_input ? 1 : 0;
    text.set_tag(JsonString::pending);
  }
  static std::size_t pending_offset(const JsonString& text) {
    std::uint64_t offset64;
    std::memcpy(&offset64, text.bytes_, sizeof offset64);
    return static_cast<std::size_t>(offset64);
  }
  static std::size_t pending_size(const JsonString& text) { return text.far_size(); }
  static bool pending_in_input(const JsonString& text) { return text.bytes_[12] != 0; }
  static void lend(JsonString& text, const char* bytes) {
    text.set_far(bytes, text.far_size(), JsonString::borrowed);
  }
  template <class T>
  static T* allocate(std::size_t count, std::size_t extra_bytes) {
    return JsonList<T>::allocate(count, extra_bytes);
  }
  // `items` (from `allocate`) with `count` items built becomes a list.
  template <class T>
  static JsonList<T> adopt(T* items, std::size_t count) {
    JsonList<T> list;
    list.items_ = items;
    list.size_ = static_cast<std::uint32_t>(count);
    list.capacity_ = static_cast<std::uint32_t>(count);
    return list;
  }
};

}  // namespace brevane::json
