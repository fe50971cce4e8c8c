/*
 * Small text helpers for drawing in a face whose characters are 0.6 of the font size wide,
 * together with colour and page-eighths formatting. Lengths are counted in code points, not bytes,
 * so a cut does not fall inside a UTF-8 sequence.
 */
#include "brevane/pdf/text_fit.hpp"

#include <cmath>

#include "brevane/core/colors.hpp"
#include "brevane/core/unicode_text.hpp"

namespace brevane::pdf {

// The lines are views into `text`, which must outlive them. Blank lines go from both ends but stay
// between lines, so "\na\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> text_block_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    // A carriage return before the line feed is part of the break; trimming
    // trailing white space removes it with the rest.
    lines.push_back(core::trim_white_space_end(text.substr(start, end - start)));
    start = next;
  }
  std::size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  std::size_t last = lines.size();
  while (last > first && lines[last - 1].empty()) --last;
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(last)};
}

std::string first_chars(std::string_view text, std::uint32_t n) {
  const std::size_t end = core::code_point_offset(text, n);
  return std::string(text.substr(0, end));
}

std::string fit_text_to_width(std::string_view text, float width, float size) {
  const double per_char = static_cast<double>(size) * 0.6;
  double fits = per_char > 0 ? std::floor(static_cast<double>(width) / per_char) : 0;
  if (!(fits >= 1)) fits = 1;  // also catches NaN
  // The cap keeps the conversion to an integer in range when the width is huge or the size tiny.
  const std::size_t m = fits > 1e9 ? std::size_t{1'000'000'000} : static_cast<std::size_t>(fits);
  if (core::code_point_count(text) <= m) return std::string(text);
  // One place is kept for the ellipsis: 506 points at size 10 hold 84 characters, so a longer text
  // keeps 83. With room for one character just the ellipsis is left.
  std::string cut = first_chars(text, static_cast<std::uint32_t>(m - 1));
  cut += "\u2026";
  return cut;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

float channel(std::string_view hex, std::size_t at) {
  return static_cast<float>(hex_value(hex[at]) * 16 + hex_value(hex[at + 1])) / 255.0f;
}

}  // namespace

std::optional<RgbColour> parse_colour_rgb(std::string_view text) {
  const std::optional<std::string> hex = core::named_color_hex(text);
  if (!hex) return std::nullopt;
  // The channels start at 1, 3 and 5, after the leading "#", and are scaled to 0 to 1.
  return RgbColour{channel(*hex, 1), channel(*hex, 3), channel(*hex, 5)};
}

// 11 gives "1 3/8", 8 gives "1", 3 gives "3/8" and 0 gives "0".
std::string format_eighths(std::uint64_t eighths) {
  const std::uint64_t whole = eighths / 8;
  const std::uint64_t rest = eighths % 8;
  if (rest == 0) return std::to_string(whole);
  const std::string fraction = std::to_string(rest) + "/8";
  if (whole == 0) return fraction;
  return std::to_string(whole) + " " + fraction;
}

}  // namespace brevane::pdf
