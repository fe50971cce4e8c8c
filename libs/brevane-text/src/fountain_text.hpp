#pragma once
// The text rules of the Fountain export: white space, escaping, emphasis
// markers and the tests that decide when a line needs a forcing marker.
// White space is Unicode White_Space, upper-casing the full Unicode mapping
// and "alphabetic" the Unicode Alphabetic property.

#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"

namespace brevane::text {

// The non-empty pieces of `text` between runs of white space, joined by
// single spaces: ends trimmed, line feeds become spaces.
std::string collapse_whitespace(std::string_view text);

// `text` with a backslash before every "*", "_" and backslash.
std::string escape_fountain_text(std::string_view text);

// `text` cut at its line breaks (line feed, carriage return, or both in
// that order; a final break starting no further line), each line trimmed
// and escaped.
std::vector<std::string> escaped_lines(std::string_view text);

// The element's text escaped, with emphasis markers around each run of
// bold, italic or underlined characters that is not only white space.
std::string fountain_styled_text(const core::ScreenplayElement& element);

// True when the upper-cased text starts with INT./EXT, INT/EXT, I/E, INT,
// EXT or EST followed by a space or a full stop.
bool has_scene_heading_prefix(std::string_view text);

// True when the text is in capitals and ends with "TO:".
bool looks_like_transition(std::string_view text);

// True when some code point of `text` is Alphabetic.
bool contains_alphabetic(std::string_view text);

// True when upper-casing leaves `text` unchanged.
bool is_upper_case(std::string_view text);

// A collapsed note text made safe inside "[[" and "]]": a space between two
// equal square brackets in a row, and before a leading "[" and after a
// trailing "]".
std::string note_text(std::string_view collapsed);

// A scene number as written between "#" marks: every "#" removed.
std::string scene_number_text(std::string_view number);

}  // namespace brevane::text
