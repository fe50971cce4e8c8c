#pragma once
/// The title page as one PDF page, in either of its two forms: the lines as
/// an imported file placed them (`as_written`), or the structured fields —
/// centred blocks for title, episode, credit, authors and source from 4 in
/// down, contact bottom left and date bottom right. All text is 12-point
/// monospaced on a grid of 10 characters and 6 lines to the inch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// One line of the structured layout: `top` is the distance from the
/// paper's top edge down to the baseline.
struct PlacedTitleLine {
  std::string text;
  float x = 0;
  float top = 0;
  bool underline = false;
  friend bool operator==(const PlacedTitleLine&, const PlacedTitleLine&) = default;
};

/// Each line without its leading white space, word-wrapped at `columns`; a
/// blank line gives one empty piece.
std::vector<std::string> wrap_block_lines(const std::vector<std::string_view>& lines,
                                          std::uint32_t columns);

/// Which bottom corner a block stands in.
enum class CornerSide : std::uint8_t { left = 0, right = 1 };

/// Appends the lines of a bottom-corner block (`text` split into its block
/// and wrapped at `columns`), growing upwards so that the last baseline lies
/// 84 pt above the bottom edge; right-side lines end 72 pt from the right
/// edge.
void place_corner_block(float page_width, float page_height, std::string_view text,
                        std::uint32_t columns, CornerSide side, std::vector<PlacedTitleLine>& out);

/// The title page of `document`. Never fails; callers check
/// `title_page_has_text` first.
PdfPage render_title_page_pdf(const core::BrevaneDocument& document, const PageGeometry& geometry,
                              const FontSet& fonts);

}  // namespace brevane::pdf
