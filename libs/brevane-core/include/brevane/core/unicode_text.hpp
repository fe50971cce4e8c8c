#pragma once
/// Unicode facts about UTF-8 texts that the model rules share: code points,
/// White_Space, control characters, letters and digits, and full case
/// mapping.
///
/// Every text rule of the model counts Unicode code points and trims Unicode
/// White_Space; the user interface applies the same definitions (`\p{...}`
/// classes, `toUpperCase`), so both sides agree on texts outside ASCII.

#include <cstddef>
#include <string>
#include <string_view>

namespace brevane::core {

/// The code point at `text[pos]`, moving `pos` past it. Each byte of a
/// malformed sequence reads as one U+FFFD, so lengths stay defined and
/// nothing is read past the end. `pos` must be below `text.size()`.
char32_t next_code_point(std::string_view text, std::size_t& pos);

/// The number of code points of `text`.
/// Appends code point `c` to `out` as UTF-8.
void append_utf8(std::string& out, char32_t c);

std::size_t code_point_count(std::string_view text);

/// The byte offset at which code point number `index` of `text` starts
/// (`text.size()` for the index just past the last one), or
/// `std::string_view::npos` when the text is shorter.
std::size_t code_point_offset(std::string_view text, std::size_t index);

/// True for the code points of Unicode White_Space.
bool is_white_space(char32_t c);

/// True for the control characters U+0000..U+001F and U+007F..U+009F.
bool is_control_character(char32_t c);

/// True for letters (general category L) and numbers (general category N).
bool is_letter_or_digit(char32_t c);

/// `text` without leading and trailing White_Space.
std::string_view trim_white_space(std::string_view text);

/// `text` without trailing White_Space.
std::string_view trim_white_space_end(std::string_view text);

/// True when `a` and `b` are equal with ASCII letters compared case-blind;
/// every other byte must match exactly.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

/// `text` in capitals by full Unicode case mapping without language rules
/// (the sharp s becomes SS).
std::string upper_case(std::string_view text);

/// `text` in lower case by full Unicode case mapping without language rules.
std::string lower_case(std::string_view text);

}  // namespace brevane::core
