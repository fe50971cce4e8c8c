#include "brevane/pagination/text_measure.hpp"

#include <cstdint>
#include <cstring>

namespace brevane::pagination {

std::vector<WrappedLine> wrap_chars(std::span<const char32_t> chars, std::uint32_t width) {
  std::vector<WrappedLine> lines;
  std::vector<std::size_t> buffer;
  wrap_range(chars, 0, chars.size(), width, buffer,
             [&](std::size_t, std::span<const std::size_t> positions) {
               lines.emplace_back(positions.begin(), positions.end());
             });
  return lines;
}

std::vector<std::string> wrap_text(std::string_view text, std::uint32_t width) {
  std::vector<char32_t> chars;
  append_code_points(text, chars);
  std::vector<std::string> lines;
  std::vector<std::size_t> buffer;
  wrap_range(chars, 0, chars.size(), width, buffer,
             [&](std::size_t, std::span<const std::size_t> positions) {
               std::string& line = lines.emplace_back();
               for (std::size_t p : positions) append_utf8(line, chars[p]);
             });
  return lines;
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
