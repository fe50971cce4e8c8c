#pragma once
// The byte-level tests the JSON parser runs on its input: which bytes a
// string may hold as they are, key order, digits and hex digits, and whether
// an out-of-range number is too large.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace brevane::json::parse_bytes {

// Bytes that may be copied as they are inside a string: printable ASCII other
// than '"' and '\'. Everything else leaves the fast loop.
constexpr std::array<bool, 256> make_plain_table() {
  std::array<bool, 256> table{};
  for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = true;
  table['"'] = false;
  table['\\'] = false;
  return table;
}
inline constexpr std::array<bool, 256> plain_byte = make_plain_table();

// The high bit of every byte of `word` that is not plain ASCII: a control
// byte, a quotation mark, a backslash or anything from 0x80 up (which must be
// checked as UTF-8); zero when long runs of text can be skipped a word at a
// time. The subtractions borrow only out of a flagged byte, so a byte below
// the first flagged one in memory order is never flagged by mistake.
inline std::uint64_t special_bytes(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  const auto has_zero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
  const std::uint64_t control = (word - ones * 0x20) & ~word & highs;
  return control | (word & highs) | has_zero(word ^ (ones * '"')) | has_zero(word ^ (ones * '\\'));
}

// Byte order of keys. Keys of one object mostly differ in their first byte,
// which settles the order without a call to compare the rest.
inline bool key_less(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0]) {
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  }
  return a < b;
}

inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

inline int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether a number that from_chars found out of range is too large (rather
// than too small, which reads as zero). Out-of-range numbers lie beyond about
// 10^308 or below 10^-308, so the sign of the decimal exponent of the first
// significant digit decides; it is computed with saturation because both the
// digit count and the written exponent may be huge.
inline bool magnitude_overflows(const char* first, const char* last) {
  constexpr std::int64_t cap = std::int64_t{1} << 40;
  if (*first == '-') ++first;
  std::int64_t int_digits = 0;
  std::int64_t leading_zeros = 0;  // zeros before the first significant digit
  bool seen_significant = false;
  bool in_fraction = false;
  const char* p = first;
  for (; p < last && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      in_fraction = true;
      continue;
    }
    if (!seen_significant && *p == '0') {
      if (in_fraction) ++leading_zeros;
      continue;
    }
    seen_significant = true;
    if (!in_fraction && int_digits < cap) ++int_digits;
  }
  std::int64_t exponent = 0;
  if (p < last) {
    ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; p < last; ++p) {
      if (exponent < cap) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  // Decimal exponent of the first significant digit, plus one.
  std::int64_t magnitude = int_digits > 0 ? int_digits : -leading_zeros;
  return magnitude + exponent > 0;
}

}  // namespace brevane::json::parse_bytes
