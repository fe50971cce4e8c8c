#include "brevane/pagination/text_measure.hpp"

#include <cstdint>
#include <cstring>

namespace brevane::pagination {

std::vector<WrappedLine> wrap_chars(std::span<const char32_t> chars, std::uint32_t width) {
  std::vector<WrappedLine> lines;
  std::vector<PositionRun> buffer;
  wrap_range(chars, 0, chars.size(), width, buffer,
             [&](std::size_t, std::span<const PositionRun> runs, std::size_t length) {
               WrappedLine& line = lines.emplace_back();
               line.reserve(length);
               for (const PositionRun& run : runs) {
                 for (std::size_t p = run.from; p < run.to; ++p) line.push_back(p);
               }
             });
  return lines;
}

std::vector<std::string> wrap_text(std::string_view text, std::uint32_t width) {
  std::vector<char32_t> chars;
  append_code_points(text, chars);
  std::vector<std::string> lines;
  std::vector<PositionRun> buffer;
  wrap_range(chars, 0, chars.size(), width, buffer,
             [&](std::size_t, std::span<const PositionRun> runs, std::size_t) {
               std::string& line = lines.emplace_back();
               for (const PositionRun& run : runs) {
                 for (std::size_t p = run.from; p < run.to; ++p) append_utf8(line, chars[p]);
               }
             });
  return lines;
}

bool is_plain_range(const char32_t* text, const char* bytes, std::size_t begin, std::size_t end) {
  if (begin >= end || text[begin] == U' ' || text[end - 1] == U' ') return false;
  if (bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t lows = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t doubled = 0;
    std::uint64_t controls = 0;
    // The high bit of byte 0 when the byte before these eight is a blank.
    std::uint64_t blank_before = 0;
    std::size_t i = begin;
    for (; i + 8 <= end; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, sizeof word);
      // The high bit of each blank byte, exactly; of any byte below 0x20, at
      // least when there is one.
      const std::uint64_t x = word ^ (ones * ' ');
      const std::uint64_t blanks = ~(((x & lows) + lows) | x | lows);
      doubled |= blanks & ((blanks << 8) | blank_before);
      controls |= (word - ones * 0x20) & ~word & ~lows;
      blank_before = blanks >> 56;
    }
    for (; i < end; ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      controls |= c < 0x20 ? 1 : 0;
      doubled |= c == ' ' && i > begin && bytes[i - 1] == ' ' ? 1 : 0;
    }
    if (doubled != 0) return false;
    // Tabs, line feeds and the other white space below 0x20 are told apart
    // from controls that are not white space below.
    if (controls == 0) return true;
  }
  // One pass the compiler can widen: characters outside printable ASCII and
  // the blank, and blanks next to blanks.
  std::uint32_t other = 0;
  std::uint32_t doubled = 0;
  for (std::size_t i = begin; i + 1 < end; ++i) {
    const std::uint32_t c = text[i];
    const std::uint32_t next = text[i + 1];
    other |= static_cast<std::uint32_t>(c - 32u >= 0x7Fu - 32u);
    doubled |= static_cast<std::uint32_t>(c == 32u) & static_cast<std::uint32_t>(next == 32u);
  }
  other |= static_cast<std::uint32_t>(text[end - 1] - 32u >= 0x7Fu - 32u);
  if (doubled != 0) return false;
  if (other == 0) return true;
  for (std::size_t i = begin; i < end; ++i) {
    if (text[i] != U' ' && is_space_char(text[i])) return false;
  }
  return true;
}

void append_code_points(std::string_view text, std::vector<char32_t>& out) {
  // Sized for the worst case (all ASCII), then cut to what was decoded.
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char32_t* const decoded = out.data() + start;
  std::size_t count = 0;
  std::size_t pos = 0;
  // Script text is mostly ASCII: it is copied eight bytes at a time up to
  // the first block holding a byte that is not.
  constexpr std::uint64_t high_bits = 0x8080808080808080u;
  while (pos + 8 <= text.size()) {
    std::uint64_t block = 0;
    std::memcpy(&block, text.data() + pos, 8);
    if ((block & high_bits) != 0) break;
    for (std::size_t k = 0; k < 8; ++k)
      decoded[count + k] = static_cast<unsigned char>(text[pos + k]);
    pos += 8;
    count += 8;
  }
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      decoded[count++] = byte;
      ++pos;
    } else {
      decoded[count++] = core::next_code_point(text, pos);
    }
  }
  out.resize(start + count);
}

}  // namespace brevane::pagination
