#include "brevane/format/utf8.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace brevane::format {
namespace {

// The accepted range of the second byte depends on the lead byte: this is
// where overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF
// (F4) are cut off. Later continuation bytes are always 80..BF.
struct LeadRule {
  std::size_t length;  // whole sequence, 0 for a byte that cannot start one
  std::uint8_t second_low;
  std::uint8_t second_high;
};

LeadRule lead_rule(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

std::string invalid(std::size_t length, std::size_t index) {
  return "invalid utf-8 sequence of " + std::to_string(length) + " bytes from index " +
         std::to_string(index);
}

std::string incomplete(std::size_t index) {
  return "incomplete utf-8 byte sequence from index " + std::to_string(index);
}

bool is_ascii_block(const unsigned char* p) {
  std::uint64_t block;
  std::memcpy(&block, p, sizeof block);
  return (block & 0x8080808080808080ull) == 0;
}

}  // namespace

core::Result<void, std::string> validate_utf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Screenplay files are mostly ASCII: skip it eight bytes at a time.
    while (i + 8 <= size && is_ascii_block(data + i)) i += 8;
    if (i >= size) break;
    const std::uint8_t lead = data[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const LeadRule rule = lead_rule(lead);
    if (rule.length == 0) return core::fail(invalid(1, i));
    for (std::size_t k = 1; k < rule.length; ++k) {
      if (i + k >= size) return core::fail(incomplete(i));
      const std::uint8_t byte = data[i + k];
      const std::uint8_t low = k == 1 ? rule.second_low : std::uint8_t{0x80};
      const std::uint8_t high = k == 1 ? rule.second_high : std::uint8_t{0xBF};
      if (byte < low || byte > high) return core::fail(invalid(k, i));
    }
    i += rule.length;
  }
  return {};
}

}  // namespace brevane::format
