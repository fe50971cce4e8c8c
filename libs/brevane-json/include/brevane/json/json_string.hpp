#pragma once
/// `JsonString`: the text of a JSON string value or object key, in 16 bytes.
///
/// Up to 15 bytes live inside the value itself. A longer text either owns its
/// own buffer or, in a parsed tree, lies in the block of the array or object
/// it is an item of, so parsing makes no allocation per string. Such a
/// borrowed text is only ever reached through its container; copying it, or
/// moving it out, gives a string that owns its bytes, so it never outlives
/// the block. It reads as a `std::string_view` and converts to `std::string`.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace brevane::json {

struct JsonParseAccess;

class JsonString {
 public:
  /// Longest text kept inside the value.
  static constexpr std::size_t inline_capacity = 15;

  JsonString() noexcept { set_inline_size(0); }
  JsonString(std::string_view text) { assign_copy(text); }
  JsonString(const std::string& text) : JsonString(std::string_view(text)) {}
  JsonString(const char* text) : JsonString(std::string_view(text)) {}
  JsonString(const JsonString& other) : JsonString(other.view()) {}
  // Moves are noexcept, as containers need to move items rather than copy
  // them; moving a borrowed text allocates, and running out of memory there
  // ends the program.
  JsonString(JsonString&& other) noexcept { take(other); }
  JsonString& operator=(const JsonString& other) {
    if (this != &other) {
      JsonString copy(other);
      release();
      take(copy);
    }
    return *this;
  }
  JsonString& operator=(JsonString&& other) noexcept {
    if (this != &other) {
      release();
      take(other);
    }
    return *this;
  }
  ~JsonString() { release(); }

  std::string_view view() const noexcept {
    if (tag() <= inline_capacity) return {bytes_, inline_capacity - tag()};
    return {far_pointer(), far_size()};
  }
  operator std::string_view() const noexcept { return view(); }
  operator std::string() const { return std::string(view()); }
  std::string str() const { return std::string(view()); }

  const char* data() const noexcept { return view().data(); }
  std::size_t size() const noexcept { return view().size(); }
  std::size_t length() const noexcept { return size(); }
  bool empty() const noexcept { return size() == 0; }
  const char* begin() const noexcept { return data(); }
  const char* end() const noexcept { return data() + size(); }
  char operator[](std::size_t i) const noexcept { return data()[i]; }
  char front() const noexcept { return *data(); }
  char back() const noexcept { return data()[size() - 1]; }
  bool starts_with(std::string_view prefix) const noexcept { return view().starts_with(prefix); }
  bool ends_with(std::string_view suffix) const noexcept { return view().ends_with(suffix); }
  std::size_t find(char c, std::size_t from = 0) const noexcept { return view().find(c, from); }
  std::size_t find(std::string_view part, std::size_t from = 0) const noexcept {
    return view().find(part, from);
  }

  // One overload per kind of text, so that none needs a conversion to be chosen.
  friend bool operator==(const JsonString& a, const JsonString& b) noexcept {
    return a.view() == b.view();
  }
  friend bool operator==(const JsonString& a, std::string_view b) noexcept { return a.view() == b; }
  friend bool operator==(const JsonString& a, const std::string& b) noexcept {
    return a.view() == std::string_view(b);
  }
  friend bool operator==(const JsonString& a, const char* b) noexcept {
    return a.view() == std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const JsonString& a, const JsonString& b) noexcept {
    return a.view() <=> b.view();
  }
  friend std::strong_ordering operator<=>(const JsonString& a, std::string_view b) noexcept {
    return a.view() <=> b;
  }
  friend std::strong_ordering operator<=>(const JsonString& a, const std::string& b) noexcept {
    return a.view() <=> std::string_view(b);
  }
  friend std::strong_ordering operator<=>(const JsonString& a, const char* b) noexcept {
    return a.view() <=> std::string_view(b);
  }
  friend std::ostream& operator<<(std::ostream& stream, const JsonString& text);

 private:
  friend struct JsonParseAccess;

  // Byte 15 tells the form: 0..15 an inline text of 15 minus that many bytes
  // (so a full inline text is followed by a zero byte), else one of these.
  // The far forms keep a pointer in bytes 0..7 and the size in bytes 8..11.
  static constexpr unsigned char owned = 0x40;
  static constexpr unsigned char borrowed = 0x80;
  static constexpr unsigned char pending = 0xC0;  // the parser's, before its container closes

  unsigned char tag() const noexcept { return static_cast<unsigned char>(bytes_[15]); }
  void set_tag(unsigned char value) noexcept { bytes_[15] = static_cast<char>(value); }
  void set_inline_size(std::size_t size) noexcept {
    set_tag(static_cast<unsigned char>(inline_capacity - size));
    if (size < inline_capacity) bytes_[size] = 0;
  }
  const char* far_pointer() const noexcept {
    const char* pointer;
    std::memcpy(&pointer, bytes_, sizeof pointer);
    return pointer;
  }
  std::uint32_t far_size() const noexcept {
    std::uint32_t size;
    std::memcpy(&size, bytes_ + 8, sizeof size);
    return size;
  }
  void set_far(const char* pointer, std::size_t size, unsigned char form) noexcept {
    std::memcpy(bytes_, &pointer, sizeof pointer);
    const auto size32 = static_cast<std::uint32_t>(size);
    std::memcpy(bytes_ + 8, &size32, sizeof size32);
    set_tag(form);
  }

  void assign_copy(std::string_view text);
  void release() noexcept {
    if (tag() == owned) ::operator delete(const_cast<char*>(far_pointer()));
  }
  // Takes over `other`'s text and leaves it empty; a borrowed text is copied,
  // since the block it lies in stays with `other`'s container.
  void take(JsonString& other) noexcept {
    if (other.tag() == borrowed) {
      assign_copy(other.view());
      return;
    }
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.set_inline_size(0);
  }

  alignas(8) char bytes_[16] = {};
};

}  // namespace brevane::json
