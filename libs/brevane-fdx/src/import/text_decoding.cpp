/*
 * Turns the bytes of a file into UTF-8 text, or gives none when they break the rules of their
 * encoding. A two-byte mark at the start selects UTF-16 and its byte order and is dropped; without
 * one the bytes must already be UTF-8 and come back unchanged.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/format/utf8.hpp"

namespace brevane::fdx {
namespace {

std::optional<std::string> decode_utf16(std::string_view bytes, bool big_endian) {
  const std::size_t units = bytes.size() / 2;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<std::uint32_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  };
  std::string out;
  out.reserve(units * 3 / 2);
  for (std::size_t i = 0; i < units; ++i) {
    const std::uint32_t u = unit(i);
    // A high surrogate needs a low one right after it. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600, and the extra step skips the low half.
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= units) return std::nullopt;
      const std::uint32_t low = unit(i + 1);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      core::append_utf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
      ++i;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return std::nullopt;
    } else {
      core::append_utf8(out, u);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> decode_fdx_text(std::string bytes) {
  const std::string_view view = bytes;
  if (view.size() >= 2) {
    const std::string_view mark = view.substr(0, 2);
    if (mark == "\xFE\xFF") return decode_utf16(view.substr(2), true);
    if (mark == "\xFF\xFE") return decode_utf16(view.substr(2), false);
  }
  if (!format::validate_utf8(view)) return std::nullopt;
  return bytes;
}

}  // namespace brevane::fdx
