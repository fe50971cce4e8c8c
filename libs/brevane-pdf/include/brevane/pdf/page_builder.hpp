#pragma once
/// `PdfPageBuilder`: the page under construction and the drawing functions
/// that turn a text run, an underline, a breakdown tag mark, a label with
/// its value or the end of a sheet page into operations. Widths are never
/// measured from the font: text is counted in characters of 0.6 em.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

/// The operations of the page being drawn and the export's faces.
struct PdfPageBuilder {
  std::vector<PdfOp> operations;
  const FontSet* fonts = nullptr;
};

/// The shape a breakdown tag mark is drawn as (the breakdown's own enum).
using TagMarkShape = core::TagMarkShape;

/// BeginText, SetTextPosition (x, y), SetFont, ShowText, EndText.
void draw_text(PdfPageBuilder& page, FontFace face, float size, float x, float y,
               std::string_view text);

/// One run in the regular or bold face, filled grey 0.42 or black, and
/// black again after it. Bold without a bold face draws the run twice, the
/// second 0.35 pt to the right. An empty text draws nothing at all.
void draw_text_run(PdfPageBuilder& page, float x, float y, float size, bool bold, bool grey,
                   std::string_view text);

/// A line 2 pt below a 12-point run, as long as its characters (7.2 pt each).
void draw_underline(PdfPageBuilder& page, float x, float y, std::string_view text);

/// A breakdown tag mark around or beside the run of `width` pt at (x, y),
/// in `colour`; the line width and colours are reset to 1 and black after.
void draw_tag_mark(PdfPageBuilder& page, TagMarkShape shape, const RgbColour& colour, float x,
                   float y, float width);

/// The shape alone of `draw_tag_mark`, in the outline colour and line width
/// in force; only the asterisk sets a colour (its fill, `colour`). Nothing
/// for a highlight.
void add_tag_mark_shape(PdfPageBuilder& page, TagMarkShape shape, const RgbColour& colour, float x,
                        float y, float width);

/// A bold grey 9-point label and its bold 10-point value on the baseline
/// top − 21, the value cut to what fits `width` after the label.
void draw_label_value(PdfPageBuilder& page, float top, float x, std::string_view label,
                      std::string_view value, float width);

/// Writes the footer "Sheet N of M" and moves the builder's operations into
/// a new page appended to `pages`; the builder goes on empty.
void finish_sheet_page(const PageGeometry& geometry, std::uint32_t sheet_number,
                       std::uint32_t sheet_count, PdfPageBuilder& page,
                       std::vector<PdfPage>& pages);

}  // namespace brevane::pdf
