#pragma once
/// `draw_page_line`: one printed line of text drawn with its per-character
/// styles — colour, highlight, bold, italic, underline and strikethrough —
/// and, when breakdown tags are shown, the tag-mark shapes around tagged
/// words. Script pages and the title page draw every text line through it.
///
/// All text is 12-point monospaced: every code point advances 7.2 pt.

#include <span>
#include <string>
#include <string_view>

#include "brevane/pagination/paginate.hpp"
#include "brevane/pdf/page_builder.hpp"

namespace brevane::pdf {

/// The prefix of a highlight value that stands for a breakdown tag mark:
/// "tag-mark:" + shape name + ":" + colour.
inline constexpr std::string_view tag_mark_prefix = "tag-mark:";

/// Appends the operations of `line` (its text, styles, highlight runs, `x`
/// and line-wide emphasis) on the baseline `y`; the runs name values in
/// `highlight_values` (a run naming none is not drawn). Leaves fill and
/// outline colours black.
void draw_page_line(PdfPageBuilder& page, const pagination::PageLine& line,
                    std::span<const std::string> highlight_values, float y);

}  // namespace brevane::pdf
