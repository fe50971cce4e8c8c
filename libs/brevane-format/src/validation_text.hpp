#pragma once
// The text conventions every document validation rule shares, and the two
// ways a rule refuses. Private to the validation sources.
//
// Lengths and offsets count code points; "control character" is
// U+0000..U+001F and U+007F..U+009F; "trimmed" means no Unicode White_Space
// at either end.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "brevane/core/result.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/format/document_error.hpp"

namespace brevane::format::validation_text {

/// What every validation step answers.
using Check = core::Result<void, DocumentError>;

/// A failure of a variant that carries a detail text.
inline core::Failure<DocumentError> refuse(DocumentErrorKind kind, std::string_view detail) {
  return core::fail(DocumentError::detailed(kind, std::string(detail)));
}

/// A failure of a variant that carries nothing.
inline core::Failure<DocumentError> refuse(DocumentErrorKind kind) {
  return core::fail(DocumentError::plain(kind));
}

inline bool contains_nul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

/// True when `text` holds U+0000, a line feed or a carriage return: what a
/// one-line text that may keep tabs and other controls must not hold.
inline bool contains_line_break_or_nul(std::string_view text) {
  return text.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos;
}

inline bool has_control_character(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (core::is_control_character(core::next_code_point(text, pos))) return true;
  }
  return false;
}

inline bool is_trimmed(std::string_view text) {
  return core::trim_white_space(text).size() == text.size();
}

/// Not empty, trimmed, no control character.
inline bool is_one_line_word(std::string_view text) {
  return !text.empty() && is_trimmed(text) && !has_control_character(text);
}

/// True when the range `from`..`to` covers characters of a text of
/// `length` code points: not empty and not past the end.
inline bool covers(std::uint64_t from, std::uint64_t to, std::uint64_t length) {
  return from < to && to <= length;
}

/// True when `value` is an indent the page can hold: finite and 0 to 8.5
/// inches (negative zero counts as 0; NaN fails both comparisons).
inline bool is_valid_indent(double value) {
  return value >= 0 && value <= 8.5;
}

}  // namespace brevane::format::validation_text
