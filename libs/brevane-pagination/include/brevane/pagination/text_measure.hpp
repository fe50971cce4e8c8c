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

#include <algorithm>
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

/// A stretch of consecutive positions [from, to) of one wrapped line. A line
/// is the concatenation of its runs: one run for words one blank apart, more
/// where a run of white space between words keeps only its first character
/// or a word was cut.
struct PositionRun {
  std::size_t from = 0;
  std::size_t to = 0;
};

/// True when `text[begin, end)` is words one blank (U+0020) apart with no
/// other white space and none at either end. Such text wraps without reading
/// every word: a line from a word start ends at the last blank within the
/// width. Most element text is like this. `bytes`, when not null, holds the
/// same characters as ASCII, one byte each, and is read eight at a time.
bool is_plain_range(const char32_t* text, const char* bytes, std::size_t begin, std::size_t end);

/// The wrapping engine behind `wrap_chars`, for callers that wrap often: it
/// wraps `chars[begin, end)` and calls `emit(offset, runs, length)` for each
/// line in order, `runs` being the line's positions as a view of `buffer`
/// valid only during the call and `length` their count. `offset` is the
/// line's first position, or for an empty line the position where its empty
/// paragraph begins (`begin` when the whole range gives no line). Positions
/// index `chars` itself, so text outside the range stays addressable.
/// `bytes`, when not null, is `chars` as ASCII, one byte each. Allocates
/// nothing once `buffer` has grown.
template <class Emit>
void wrap_range(std::span<const char32_t> chars, std::size_t begin, std::size_t end,
                std::uint32_t width, std::vector<PositionRun>& buffer, Emit&& emit,
                const char* bytes = nullptr) {
  // Read through a plain pointer: the emitted lines are written to memory the
  // compiler cannot tell apart from the span's.
  const char32_t* const text = chars.data();
  bool any = false;
  // The characters of the line being filled; every run holds at least one.
  std::size_t count = 0;
  const auto add = [&](std::size_t from, std::size_t to) {
    if (!buffer.empty() && buffer.back().to == from) {
      buffer.back().to = to;
    } else {
      buffer.push_back(PositionRun{from, to});
    }
    count += to - from;
  };
  const auto flush = [&] {
    emit(buffer.front().from, std::span<const PositionRun>(buffer), count);
    buffer.clear();
    count = 0;
    any = true;
  };
  // A paragraph ends at a line feed or at `end`; as a line feed is white
  // space, the words of a paragraph are read up to its end in one pass.
  const auto paragraph_ends = [&](std::size_t at) { return at >= end || text[at] == U'\n'; };
  std::size_t pos = begin;
  if (width > 0 && is_plain_range(text, bytes, begin, end)) {
    // Each line ends at the last blank within the width (or is the rest of
    // the text); a word longer than a line is left to the loop below, which
    // starts afresh at a line's first word just as here.
    while (true) {
      std::size_t line_end = end;
      if (end - pos > width) {
        line_end = pos + width;
        while (line_end > pos && text[line_end] != U' ') --line_end;
        if (line_end == pos) break;
      }
      const PositionRun run{pos, line_end};
      emit(pos, std::span<const PositionRun>(&run, 1), line_end - pos);
      any = true;
      if (line_end == end) return;
      pos = line_end + 1;
    }
  }
  while (true) {
    const std::size_t paragraph = pos;
    buffer.clear();
    count = 0;
    if (paragraph_ends(paragraph)) {
      emit(paragraph, std::span<const PositionRun>(), std::size_t{0});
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
        const bool joins = count > 0 && count + 1 + length <= width;
        if (joins) {
          add(separator, separator + 1);
        } else if (count > 0) {
          flush();
        }
        if (joins || width == 0 || length < width) {
          add(pos, word_end);
        } else {
          // A word at least as long as a line: pieces of exactly `width`,
          // the last one left for later words to join.
          for (std::size_t p = pos; p < word_end;) {
            const std::size_t piece = std::min<std::size_t>(width - count, word_end - p);
            add(p, p + piece);
            p += piece;
            if (count == width) flush();
          }
        }
        pos = word_end;
      }
      if (count > 0) flush();
    }
    if (pos >= end) break;
    pos += 1;
  }
  if (!any) emit(begin, std::span<const PositionRun>(), std::size_t{0});
}

}  // namespace brevane::pagination
