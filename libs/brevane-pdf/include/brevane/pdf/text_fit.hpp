#pragma once
/// Small text functions the PDF renderers share besides the word wrapper
/// (`wrap_text` in brevane/pagination/text_measure.hpp): the non-blank block of a text, cutting a
/// text to a number of characters or to a width, reading a colour, and writing a length in eighths
/// of a page. Characters are Unicode code points; white space is Unicode White_Space.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::pdf {

/// The lines of `text` (split at line feeds, a carriage return before a line
/// feed belonging to the break), each without trailing white space, with the
/// blank lines before the first and after the last non-blank line dropped.
/// Empty when no line holds anything but white space.
std::vector<std::string_view> text_block_lines(std::string_view text);

/// The first `n` characters of `text`, or all of it when it is shorter. No
/// cut mark is added.
std::string first_chars(std::string_view text, std::uint32_t n);

/// `text` cut to the characters that fit `width` pt at `size` pt and 0.6 em a
/// character (at least one): unchanged when it fits, else its first m − 1
/// characters and "…".
std::string fit_text_to_width(std::string_view text, float width, float size);

/// Red, green and blue, each 0 to 1.
struct RgbColour {
  float red = 0;
  float green = 0;
  float blue = 0;
  friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

/// A palette name or "#rrggbb" colour as three fractions; none for anything
/// else ("#fff", "Teal", "fff").
std::optional<RgbColour> parse_colour_rgb(std::string_view text);

/// A length in eighths of a page as text: "3" for 24, "5/8" for 5, "2 3/8"
/// for 19. The fraction is never reduced ("4/8").
std::string format_eighths(std::uint64_t eighths);

}  // namespace brevane::pdf
