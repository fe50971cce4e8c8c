#include "brevane/format/base64.hpp"

#include <cstddef>

namespace brevane::format {

namespace {

// The six-bit value of a Base64 digit, or -1 for any other byte.
int base64_digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

bool is_canonical_base64(std::string_view text) {
  const std::size_t size = text.size();
  if (size == 0 || size % 4 != 0) return false;
  std::size_t padding = 0;
  if (text[size - 1] == '=') padding = text[size - 2] == '=' ? 2 : 1;
  const std::size_t digits = size - padding;
  for (std::size_t i = 0; i < digits; ++i) {
    if (base64_digit(text[i]) < 0) return false;
  }
  // The last digit before the padding carries bits past the final byte:
  // four of them before "==", two before "=". Canonical text has them zero.
  if (padding == 2) return (base64_digit(text[digits - 1]) & 0x0f) == 0;
  if (padding == 1) return (base64_digit(text[digits - 1]) & 0x03) == 0;
  return true;
}

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=')
    padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t digits = text.size() - padding;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int held = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int value = base64_digit(text[i]);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> held));
      bits &= (1u << held) - 1;
    }
  }
  // What is left after the last whole byte (2 or 4 bits) must be zero.
  if (bits != 0) return std::nullopt;
  return out;
}

}  // namespace brevane::format
