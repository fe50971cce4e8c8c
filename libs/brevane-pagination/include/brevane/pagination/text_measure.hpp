#pragma once
/// Measuring and wrapping monospaced text.
///
/// Script text is set in a monospaced face of 12 points in which every
/// character is 0.6 em wide, so text is measured by counting characters:
/// 7.2 pt a character, ten to the inch, and 12 pt a row, six to the inch. A
/// character is one Unicode code point; white space is Unicode White_Space.
///
/// `wrap_chars` is the one greedy word wrapper of the native side: the
/// paginator wraps element text with it and the PDF renderers wrap title
/// lines, sheets and reports with `wrap_text`.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/unicode_text.hpp"

namespace brevane::pagination {

/// Width of one character of 12-point script text, in points.
inline constexpr double char_width_pt = 7.2;

/// Height of one row of script text, in points.
inline constexpr double row_height_pt = 12;

/// One wrapped line: the positions of its characters in the wrapped array,
/// ascending. Positions may skip characters: white space at a break is
/// dropped and a run of white space between two words keeps only its first
/// character.
using WrappedLine = std::vector<std::size_t>;

/// Greedy word wrap of `chars` into lines of at most `width` characters.
///
/// Line feeds split the text into paragraphs and belong to no line; an empty
/// paragraph gives one empty line. A word is a run of characters that are not
/// white space; a word that does not fit after the current line starts a new
/// one, and a word longer than `width` is cut into pieces of exactly `width`
/// characters, the last piece joined by later words when they fit. A width of
/// 0 puts every word on a line of its own, uncut. Never empty: text that
/// gives no line at all gives one empty line.
std::vector<WrappedLine> wrap_chars(std::span<const char32_t> chars, std::uint32_t width);

/// `wrap_chars` over the code points of `text` (UTF-8), each line turned back
/// into text. Never empty.
std::vector<std::string> wrap_text(std::string_view text, std::uint32_t width);

/// The code points of `text` (UTF-8), appended to `out`.
void append_code_points(std::string_view text, std::vector<char32_t>& out);

using core::append_utf8;

/// True for Unicode White_Space, with the ASCII cases answered inline: the
/// wrapper asks for every character.
inline bool is_space_char(char32_t c) {
  // Printable ASCII, most of any script, is answered by one comparison.
  if (c - 33 < 0x80 - 33) return false;
  // Tab, line feed, vertical tab, form feed, carriage return and space.
  constexpr std::uint64_t ascii_spaces = 0x3E00u | (std::uint64_t{1} << 32);
  if (c <= 32) return ((ascii_spaces >> c) & 1) != 0;
  return core::is_white_space(c);
}

/// The wrapping engine behind `wrap_chars`, for callers that wrap often: it
/// wraps `chars[begin, end)` and calls `emit(offset, positions)` for each
/// line in order, `positions` being a view of `buffer` valid only during the
/// call. `offset` is the line's first position, or for an empty line the
/// position where its empty paragraph begins (`begin` when the whole range
/// gives no line). Positions index `chars` itself, so text outside the range
/// stays addressable. Allocates nothing once `buffer` has grown.
template <class Emit>
void wrap_range(std::span<const char32_t> chars, std::size_t begin, std::size_t end,
                std::uint32_t width, std::vector<std::size_t>& buffer, Emit&& emit) {
  // Read through a plain pointer: the emitted lines are written to memory the
  // compiler cannot tell apart from the span's.
  const char32_t* const text = chars.data();
  bool any = false;
  const auto flush = [&] {
    emit(buffer.front(), std::span<const std::size_t>(buffer));
    buffer.clear();
    any = true;
  };
  // A paragraph ends at a line feed or at `end`; as a line feed is white
  // space, the words of a paragraph are read up to its end in one pass.
  const auto paragraph_ends = [&](std::size_t at) { return at >= end || text[at] == U'\n'; };
  std::size_t pos = begin;
  while (true) {
    const std::size_t paragraph = pos;
    buffer.clear();
    if (paragraph_ends(paragraph)) {
      emit(paragraph, std::span<const std::size_t>());
      any = true;
    } else {
      while (true) {
        // The separator kept between two words is the first white-space
        // character after the earlier word: where this skip begins.
        const std::size_t separator = pos;
        while (!paragraph_ends(pos) && is_space_char(text[pos])) ++pos;
        if (paragraph_ends(pos)) break;
        std::size_t word_end = pos;
        while (word_end < end && !is_space_char(text[word_end])) ++word_end;
        const std::size_t length = word_end - pos;
        const bool joins = !buffer.empty() && buffer.size() + 1 + length <= width;
        if (joins) {
          buffer.push_back(separator);
        } else if (!buffer.empty()) {
          flush();
        }
        if (joins || width == 0 || length < width) {
          const std::size_t from = buffer.size();
          buffer.resize(from + length);
          std::size_t* const word = buffer.data() + from;
          for (std::size_t i = 0; i < length; ++i) word[i] = pos + i;
        } else {
          // A word at least as long as a line: pieces of exactly `width`.
          for (std::size_t p = pos; p < word_end; ++p) {
            buffer.push_back(p);
            if (buffer.size() == width) flush();
          }
        }
        pos = word_end;
      }
      if (!buffer.empty()) flush();
    }
    if (pos >= end) break;
    pos += 1;
  }
  if (!any) emit(begin, std::span<const std::size_t>());
}

}  // namespace brevane::pagination
