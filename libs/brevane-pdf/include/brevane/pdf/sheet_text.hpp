#pragma once
/// Fitting text into the sheets (reports, index cards, breakdowns, the Beat
/// Board): cutting a text to a character budget with three dots, wrapping
/// and clipping it to a number of lines, and three lazy sequences of wrapped
/// lines: plain texts, paragraphs, and the bulleted entries of boxes.
/// Characters are Unicode code points and white space is Unicode
/// White_Space; words are wrapped by `wrap_text`. Cutting to a width in
/// points is `fit_text_to_width` (text_fit.hpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/pdf/export_options.hpp"

namespace brevane::pdf {

/// `text` itself when it has at most `n` characters; else its first n − 3
/// characters (none when n < 3), end trimmed, and "...". The result may
/// exceed n only when n < 3 ("...").
std::string truncate_with_dots(std::string_view text, std::uint32_t n);

/// At most `max_lines` lines of at most `width` characters: the trimmed text
/// split at line feeds, each piece trimmed and wrapped, blank lines inside
/// kept and blank lines at the end dropped. When lines are dropped, the last
/// kept one is cut to width − 3 characters, end trimmed, plus "...". Empty
/// when `width` or `max_lines` is 0.
std::vector<std::string> wrap_and_clip(std::string_view text, std::uint32_t width,
                                       std::uint32_t max_lines);

/// The wrapped lines of several texts in turn, made one text at a time:
/// each text trimmed and wrapped at max(width, 1); a blank text gives one
/// empty line. Use with `next_wrapped_line`.
struct WrappedLines {
  std::span<const std::string> texts;
  std::uint32_t width = 1;
  std::size_t next_text = 0;
  std::vector<std::string> pending{};
  std::size_t next_pending = 0;
};

/// The next line of `lines`, or none after the last.
std::optional<std::string> next_wrapped_line(WrappedLines& lines);

/// The wrapped lines of several paragraphs in turn: each paragraph without
/// its leading white space, wrapped at `width` (no minimum). Use with
/// `next_wrapped_paragraph_line`.
struct WrappedParagraphs {
  std::span<const std::string> paragraphs;
  std::uint32_t width = 0;
  std::size_t next_paragraph = 0;
  std::vector<std::string> pending{};
  std::size_t next_pending = 0;
};

/// The next line of `paragraphs`, or none after the last.
std::optional<std::string> next_wrapped_paragraph_line(WrappedParagraphs& paragraphs);

/// One box with its entry lines: "• " before an entry's first line, two
/// spaces before its others.
struct BoxEntryLines {
  const BreakdownBoxRequest* box = nullptr;
  std::vector<std::string> lines;
};

/// The boxes of a sheet whose entries are wrapped at max(box width − 2, 1).
/// Use with `next_box_entry_lines`.
struct BoxEntries {
  std::span<const BreakdownBoxRequest> boxes;
  std::uint32_t box_width = 0;
  std::size_t next_box = 0;
};

/// The next box that has any lines, with them; none after the last.
std::optional<BoxEntryLines> next_box_entry_lines(BoxEntries& boxes);

}  // namespace brevane::pdf
