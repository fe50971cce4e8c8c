/*
 * Fits text to a width counted in characters, either by cutting it and adding dots or by wrapping
 * it into lines. The clipping functions return their whole result at once. The `next_` functions
 * instead hand out one line, or one box's lines, per call, keeping their position in the struct
 * the caller passes, so the same struct must go into each call until `nullopt` ends the sequence.
 */
#include "brevane/pdf/sheet_text.hpp"

#include <algorithm>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/text_measure.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

// `pos` moves only past a whole white space code point, so the cut never lands inside a multi-byte
// character.
std::string_view trim_start(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!core::is_white_space(core::next_code_point(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

// The first `n` characters of `line`, end trimmed, and "...".
std::string with_dots(std::string_view line, std::uint32_t n) {
  std::string cut(core::trim_white_space_end(first_chars(line, n)));
  cut += "...";
  return cut;
}

}  // namespace

std::string truncate_with_dots(std::string_view text, std::uint32_t n) {
  if (core::code_point_count(text) <= n) return std::string(text);
  return with_dots(text, n >= 3 ? n - 3 : 0);
}

std::vector<std::string> wrap_and_clip(std::string_view text, std::uint32_t width,
                                       std::uint32_t max_lines) {
  std::vector<std::string> lines;
  if (width == 0 || max_lines == 0) return lines;
  const std::string_view trimmed = core::trim_white_space(text);
  std::size_t start = 0;
  while (true) {
    // With no newline left, `find` gives `npos`, which `min` turns into the text's end, and the
    // loop stops after that piece.
    const std::size_t end = std::min(trimmed.find('\n', start), trimmed.size());
    const std::string_view piece = core::trim_white_space(trimmed.substr(start, end - start));
    for (std::string& line : pagination::wrap_text(piece, width)) lines.push_back(std::move(line));
    if (end >= trimmed.size()) break;
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // The last kept line gets dots even when short, to show that text was dropped: at width 20 it
  // keeps at most 17 characters.
  if (lines.size() > max_lines) {
    lines.resize(max_lines);
    lines.back() = with_dots(lines.back(), width >= 3 ? width - 3 : 0);
  }
  return lines;
}

std::optional<std::string> next_wrapped_line(WrappedLines& lines) {
  // A loop, not a single test, so that a text wrapping to no lines is passed over.
  while (lines.next_pending >= lines.pending.size()) {
    if (lines.next_text >= lines.texts.size()) return std::nullopt;
    const std::string_view text = core::trim_white_space(lines.texts[lines.next_text++]);
    lines.pending = pagination::wrap_text(text, std::max<std::uint32_t>(lines.width, 1));
    lines.next_pending = 0;
  }
  // Moving the line out is fine because the index has already passed it.
  return std::move(lines.pending[lines.next_pending++]);
}

std::optional<std::string> next_wrapped_paragraph_line(WrappedParagraphs& paragraphs) {
  while (paragraphs.next_pending >= paragraphs.pending.size()) {
    if (paragraphs.next_paragraph >= paragraphs.paragraphs.size()) return std::nullopt;
    const std::string_view text = trim_start(paragraphs.paragraphs[paragraphs.next_paragraph++]);
    paragraphs.pending = pagination::wrap_text(text, paragraphs.width);
    paragraphs.next_pending = 0;
  }
  return std::move(paragraphs.pending[paragraphs.next_pending++]);
}

std::optional<BoxEntryLines> next_box_entry_lines(BoxEntries& boxes) {
  // Two columns go to the bullet or indent: 10 leaves 8. Small widths give 1, as the unsigned
  // subtraction would wrap below 2.
  const std::uint32_t width = boxes.box_width > 3 ? boxes.box_width - 2 : 1;
  while (boxes.next_box < boxes.boxes.size()) {
    const BreakdownBoxRequest& box = boxes.boxes[boxes.next_box++];
    // The result points into `boxes.boxes`, which must outlive it.
    BoxEntryLines out{&box, {}};
    for (const std::string& entry : box.entries) {
      bool first = true;
      for (std::string& line : pagination::wrap_text(entry, width)) {
        out.lines.push_back((first ? "\u2022 " : "  ") + line);
        first = false;
      }
    }
    if (!out.lines.empty()) return out;
  }
  return std::nullopt;
}

}  // namespace brevane::pdf
