#include "brevane/pagination/text_measure.hpp"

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
  std::size_t count = start;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      out[count++] = byte;
      ++pos;
    } else {
      out[count++] = core::next_code_point(text, pos);
    }
  }
  out.resize(count);
}

}  // namespace brevane::pagination
