#pragma once
/// The breakdown sheets: one sheet per scene with a head (sheet number, page
/// count, date, project title), a row of scene facts, the description and
/// the department boxes in three columns, each box with its category's mark
/// as a key. A sheet whose boxes do not fit goes on over continuation pages
/// that repeat the head marked "(continued)"; every page of sheet n of N
/// ends with the footer "Sheet n of N". All texts arrive finished; long ones
/// are cut or wrapped, never refused.

#include <cstdint>
#include <string_view>
#include <vector>

#include "brevane/pdf/export_options.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// One box of a box row: a label over its value, `fraction` of the content
/// width wide (the fractions of a row add up to 1).
struct RowBox {
  std::string_view label;
  std::string_view value;
  float fraction = 1;
};

/// Outlines a row 28 pt high from `top` across `width` (from x = 48), with a
/// divider between boxes, each label at 7 pt and each value at 10 pt cut to
/// its box. Returns the y under the row.
float draw_box_row(PdfPageBuilder& page, float top, float width, const std::vector<RowBox>& boxes);

/// The head of a sheet page: "BREAKDOWN SHEET #n" (with "(continued)" on
/// continuation pages), the page count `length` and the request's date, and
/// the PROJECT TITLE row. `width` is the content width, `height` the page
/// height. Returns the y 8 pt under the head.
float draw_breakdown_sheet_header(PdfPageBuilder& page, const BreakdownRequest& request,
                                  std::string_view length, std::uint32_t sheet_number, float width,
                                  float height, bool continued);

/// Every page of every sheet, in request order, on paper of `geometry`;
/// empty when the request has no sheets.
std::vector<PdfPage> render_breakdown_pages(const BreakdownRequest& request,
                                            const PageGeometry& geometry, const FontSet& fonts);

}  // namespace brevane::pdf
