#pragma once
/// The layout of a title page's fields as FDX places them: the centred
/// blocks from row 18 down, the contact bottom left and the date bottom
/// right, each line word-wrapped. FDX export writes these pieces, and FDX
/// import compares a file's title page against them to tell whether the
/// fields say the same.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element_format.hpp"
#include "brevane/core/title_lines.hpp"

namespace brevane::fdx {

/// One printed line of title-page text on its row (0 at the top, one row per
/// 12-point line).
struct TitlePagePiece {
  std::string text;
  std::uint32_t row = 0;
  bool underlined = false;
  core::Alignment alignment = core::Alignment::left;

  friend bool operator==(const TitlePagePiece&, const TitlePagePiece&) = default;
};

/// Greedy word wrap at `width` characters (0 counts as 1), breaking at white
/// space; a word longer than the width is cut. Never empty: a blank text
/// gives one empty line.
std::vector<std::string> wrap_title_line(std::string_view text, std::size_t width);

/// The lines of a field: split at line feeds (a carriage return before one
/// goes with it), trailing white space removed, blank lines at both ends
/// dropped.
std::vector<std::string_view> title_text_lines(std::string_view text);

/// The pieces of the title page's fields: title (upper-cased), episode,
/// credit, authors and source centred from row 18 at 60 columns (57 on A4),
/// 3 blank rows between blocks (1 before the episode and between the credit
/// and the authors); the contact (35 columns, left) and the date (25
/// columns, right) ending on the row above row 54 (58 on A4).
std::vector<TitlePagePiece> layout_title_page_text(const core::TitlePage& title_page, bool a4);

}  // namespace brevane::fdx
